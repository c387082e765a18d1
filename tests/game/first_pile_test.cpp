// The first pile's layout, hit test and removal rule against the geometry they describe.
#include "pile/first_pile.h"

#include <gtest/gtest.h>

#include <set>

#include "pile/form1.h"
#include "tests/game/geometry.h"

namespace {

// The nine rows as the layout's description gives them, written out here so that a wrong
// number in the game's own table cannot agree with itself.
struct DescribedRow {
  // first is the number of the row's leftmost cell, x0 that cell's left edge and y the row's top
  // edge; the row's last cell is first + count - 1.
  int first, count, x0, y;
};
// Cell numbers run on from row to row, so a row's first is the one before plus its count (12 + 15
// = 27), and the last row ends at 120 + 16 - 1 = 135. Tops lie 52 apart, one tile height, so a
// cell's bottom edge meets the next row's top edge exactly.
constexpr DescribedRow kDescribedRows[9] = {
    {0, 12, 88, 50},   {12, 15, 28, 102}, {27, 16, 10, 154},  {43, 15, 28, 206},  {58, 16, 10, 258},
    {74, 15, 28, 310}, {89, 16, 10, 362}, {105, 15, 28, 414}, {120, 16, 10, 466},
};

// Steps down while the next row starts at or before c: 26 stops in row 1 because row 2 starts at
// 27, and 27 goes on to row 2. The bound r < 8 keeps r + 1 inside the table, so a c past the pile
// ends in row 8.
int describedRowOf(int c) {
  int r = 0;
  while (r < 8 && c >= kDescribedRows[r + 1].first) ++r;
  return r;
}

// Rows are appended in table order, left to right, so a box's index is its cell number: index 12
// is the first box of row 1, at 28, 102. The tests that index by cell depend on this order.
std::vector<CellBox> firstPileBoxes() {
  std::vector<CellBox> boxes;
  for (int r = 0; r < 9; ++r) {
    const DescribedRow& row = kDescribedRows[r];
    for (int i = 0; i < row.count; ++i) boxes.push_back({row.x0 + 39 * i, row.y, 39, 52});
  }
  return boxes;
}

TEST(FirstPileLayout, TheRowTableIsTheDescribedOne) {
  // Asserted, not just expected, because the loop below indexes kRows up to 8.
  ASSERT_EQ(first_pile::kRows.size(), 9u);
  for (int r = 0; r < 9; ++r) {
    const DescribedRow& d = kDescribedRows[r];
    const first_pile::Row& row = first_pile::kRows[r];
    EXPECT_EQ(row.first, d.first) << "row " << r;
    EXPECT_EQ(row.count, d.count) << "row " << r;
    EXPECT_EQ(row.x0, d.x0) << "row " << r;
    EXPECT_EQ(row.y, d.y) << "row " << r;
  }
  EXPECT_EQ(first_pile::kTileWidth, 39);
  EXPECT_EQ(first_pile::kTileHeight, 52);
  EXPECT_EQ(first_pile::kCells, int(firstPileBoxes().size()));
}

TEST(FirstPileLayout, EveryCellStandsWhereItsRowPutsIt) {
  const auto boxes = firstPileBoxes();
  for (int c = 0; c < first_pile::kCells; ++c) {
    const auto p = first_pile::placeOf(c);
    EXPECT_EQ(p.x, boxes[c].x) << "cell " << c;
    EXPECT_EQ(p.y, boxes[c].y) << "cell " << c;
    EXPECT_EQ(first_pile::rowOf(c), describedRowOf(c)) << "cell " << c;
  }
}

struct HitCase {
  float x, y;
  int expected;
};

// Right and bottom edges are exclusive. Row 0 ends at 88 + 12 * 39 = 556, so x 555 is still cell
// 11 and 556 hits nothing; cell 27 covers x 10 to 48, and 49 begins cell 28.
TEST(FirstPileHitTest, EdgesOfRowsAndCells) {
  const HitCase cases[] = {
      {88, 50, 0},       {555, 101, 11},     {556, 50, hazure},  {87, 50, hazure},
      {612, 102, 26},    {613, 102, hazure}, {10, 154, 27},      {633, 205, 42},
      {633, 517, 135},   {634, 517, hazure}, {100, 518, hazure}, {300, 49, hazure},
      {0, 49, hazure},   {48, 154, 27},      {49, 154, 28},      {28, 102, 12},
      {27, 102, hazure}, {9, 300, hazure},   {10, 300, 58},      {645, 300, hazure},
      {700, 60, hazure}, {791, 544, hazure}, {28, 465, 105},     {27, 465, hazure},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(first_pile::hitTest(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
  }
}

// Both ends of every row, on its band's top and bottom lines.
TEST(FirstPileHitTest, BothEndsOfEveryRow) {
  for (int r = 0; r < 9; ++r) {
    const DescribedRow& d = kDescribedRows[r];
    const int right = d.x0 + 39 * d.count;
    for (int y : {d.y, d.y + 51}) {
      const HitCase cases[] = {
          {float(d.x0 - 1), float(y), hazure},
          {float(d.x0), float(y), d.first},
          {float(right - 1), float(y), d.first + d.count - 1},
          {float(right), float(y), hazure},
      };
      for (const HitCase& c : cases) {
        EXPECT_EQ(first_pile::hitTest(c.x, c.y), c.expected)
            << "row " << r << " at " << c.x << ", " << c.y;
      }
    }
  }
}

// Nine points stand for each cell: its corners, edge middles and centre. Offsets 38 and 51 are the
// last pixels of a 39 by 52 tile.
TEST(FirstPileHitTest, EveryPixelOfACellFindsThatCell) {
  const auto boxes = firstPileBoxes();
  for (int c = 0; c < first_pile::kCells; ++c) {
    for (int dy : {0, 25, 51}) {
      for (int dx : {0, 19, 38}) {
        ASSERT_EQ(first_pile::hitTest(float(boxes[c].x + dx), float(boxes[c].y + dy)), c);
      }
    }
  }
}

TEST(FirstPileLayout, CoversTheBoardAreaAsDescribed) {
  int minX = 10000, maxX = 0, minY = 10000, maxY = 0;
  for (const CellBox& b : firstPileBoxes()) {
    minX = std::min(minX, b.x);
    // The - 1 turns the exclusive edge into the last covered pixel: 10 + 16 * 39 - 1 = 633 in the
    // widest rows.
    maxX = std::max(maxX, b.x + b.w - 1);
    minY = std::min(minY, b.y);
    maxY = std::max(maxY, b.y + b.h - 1);
  }
  EXPECT_EQ(minX, 10);
  EXPECT_EQ(maxX, 633);
  EXPECT_EQ(minY, 50);
  EXPECT_EQ(maxY, 517);
}

// The rests-on table as the layout's description gives it, row class by row class.
std::set<int> describedSupports(int c) {
  const int r = describedRowOf(c);
  if (r == 0) return {c + 13, c + 14};
  if (r == 8) return {};
  // An odd row starts 18 to the right of the wider row below, so even its end cells lie over two
  // others: 12 (x 28 to 66) rests on 27 (10 to 48) and 28 (49 to 87).
  if (r % 2 == 1) return {c + 15, c + 16};
  const int first = kDescribedRows[r].first;
  const int last = first + kDescribedRows[r].count - 1;
  // Rows 2, 4 and 6 stick out past the row beneath at both ends, which leaves their end cells one
  // support: 27 rests on 43 alone, and 42 on 57 alone.
  if (c == first) return {c + 16};
  if (c == last) return {c + 15};
  return {c + 15, c + 16};
}

TEST(FirstPileLayout, RestsOnRelationFromRectanglesEqualsTheTable) {
  const auto rests = restsOn(firstPileBoxes());
  int single = 0;
  for (int c = 0; c < first_pile::kCells; ++c) {
    EXPECT_EQ(std::set<int>(rests[c].begin(), rests[c].end()), describedSupports(c))
        << "cell " << c;
    if (rests[c].size() == 1) ++single;
  }
  EXPECT_EQ(single, 6);
}

// For every cell, every combination of the cells that matter to it (the tiles resting on
// it and their other supports), with the rest of the pile full and with it empty: the
// hand-written rule agrees with the rule over the geometry.
TEST(FirstPileRemovalRule, AgreesWithTheGeometryForEveryCellAndNeighbourhood) {
  const auto rests = restsOn(firstPileBoxes());
  for (int t = 0; t < first_pile::kCells; ++t) {
    // Holds at most four cells, since no more than two tiles rest on t and each has at most one
    // other support; that keeps the helper's masks to 16 per filling. For 43 it holds 27, 28 and
    // 44. For a row 0 cell it is empty and a single mask is tried.
    std::vector<int> relevant;
    for (int u = 0; u < first_pile::kCells; ++u) {
      if (std::count(rests[u].begin(), rests[u].end(), t) == 0) continue;
      relevant.push_back(u);
      for (int s : rests[u]) {
        if (s != t) relevant.push_back(s);
      }
    }
    expectAgreesWithGeometry(rests, relevant, t, first_pile::mayTake);
  }
}

TEST(FirstPileRemovalRule, OnAFullPileOnlyTheSixEndCellsUnderSingleSupportsFail) {
  std::array<std::int16_t, 137> hai;
  hai.fill(3);
  std::set<int> failing;
  for (int t = 0; t < first_pile::kCells; ++t) {
    if (!first_pile::mayTake(hai, t)) failing.insert(t);
  }
  // Each of these is the lone support of a row's end cell: 43 holds up 27, 57 holds 42, 74 holds
  // 58, 88 holds 73, 105 holds 89 and 119 holds 104.
  EXPECT_EQ(failing, (std::set<int>{43, 57, 74, 88, 105, 119}));
}

struct RuleCase {
  const char* what;
  std::vector<int> taken;
  int t;
  bool passes;
};

TEST(FirstPileRemovalRule, Examples) {
  const RuleCase cases[] = {
      {"43 under 27", {}, 43, false},
      {"43 with 27 gone and 28 gone", {27, 28}, 43, true},
      {"43 with 27 gone, 28 present, 44 gone", {27, 44}, 43, false},
      {"43 with 27 gone, 28 and 44 present", {27}, 43, true},
      {"28 with 13 present and 29 empty", {29}, 28, false},
      {"28 with 13 and 29 empty", {13, 29}, 28, true},
      {"45 after 44 while 29 present", {44}, 45, false},
      {"45 after 44 with 29 gone", {44, 29}, 45, true},
      {"a cap tile", {}, 5, true},
      {"row 1 end 12", {}, 12, true},
      {"row 1 end 26", {}, 26, true},
      {"13 with 0 present and 14 gone", {14}, 13, false},
      {"25 with 11 present and 24 gone", {24}, 25, false},
  };
  for (const RuleCase& c : cases) {
    std::array<std::int16_t, 137> hai;
    // Filled anew for each case, so cells emptied for one do not carry over to the next.
    hai.fill(7);
    for (int cell : c.taken) hai[cell] = kara;
    EXPECT_EQ(first_pile::mayTake(hai, c.t), c.passes) << c.what;
  }
}

}  // namespace
