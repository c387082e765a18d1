// The second pile's layout, hit test and support table against the geometry they describe.
#include "second/second_pile.h"

#include <gtest/gtest.h>

#include <set>

#include "pile/form1.h"
#include "tests/game/geometry.h"

namespace {

using second_pile::Orientation;

std::vector<CellBox> secondPileBoxes() {
  std::vector<CellBox> boxes;
  for (int c = 0; c < second_pile::kCells; ++c) {
    const auto& p = second_pile::placeOf(c);
    boxes.push_back({p.x, p.y, p.w, p.h});
  }
  return boxes;
}

std::set<int> range(int from, int to) {
  std::set<int> cells;
  for (int c = from; c <= to; ++c) cells.insert(c);
  return cells;
}

// ---- The layout

// Each group's right and bottom edge, and the cells its tiles stand on (none: the floor),
// as the layout's description gives them beside the table.
struct GroupEdges {
  int first, last, right, bottom, onFrom, onTo;
};
constexpr int kFloor = -1;
constexpr GroupEdges kGroupEdges[] = {
    {0, 2, 400, 89, 7, 9},
    {3, 6, 244, 141, 14, 16},
    {7, 9, 400, 128, 17, 20},
    {10, 13, 556, 141, 21, 23},
    {14, 16, 244, 180, 26, 29},
    {17, 20, 400, 180, 29, 32},
    {21, 23, 556, 180, 32, 35},
    {24, 27, 166, 232, 38, 40},
    {28, 30, 322, 219, 41, 44},
    {31, 33, 478, 219, 45, 48},
    {34, 37, 634, 232, 49, 51},
    {38, 40, 166, 271, 52, 54},
    {41, 48, 478, 271, 55, 61},
    {49, 51, 634, 271, 62, 65},
    {52, 57, 322, 310, 66, 73},
    {58, 65, 634, 323, 74, 79},
    {66, 73, 322, 362, 80, 86},
    {74, 79, 634, 362, 87, 94},
    {80, 82, 166, 401, 95, 98},
    {83, 94, 634, 414, 99, 107},
    {95, 98, 166, 453, 108, 111},
    {99, 107, 634, 453, 112, 122},
    {108, 115, 322, 505, 123, 128},
    {116, 118, 478, 492, 129, 132},
    {119, 122, 634, 505, 133, 135},
    {123, 128, 322, 544, kFloor, kFloor},
    {129, 132, 478, 544, kFloor, kFloor},
    {133, 135, 634, 544, kFloor, kFloor},
};

TEST(SecondPileLayout, GroupsRunThroughTheCellsWithTheirEdges) {
  ASSERT_EQ(std::size(kGroupEdges), second_pile::uraban.size());
  int next = 0;
  for (std::size_t g = 0; g < second_pile::uraban.size(); ++g) {
    const second_pile::Group& group = second_pile::uraban[g];
    const GroupEdges& edges = kGroupEdges[g];
    EXPECT_EQ(group.first, next) << "group " << g;
    EXPECT_EQ(group.first + group.count - 1, edges.last) << "group " << g;
    next = group.first + group.count;
    const auto& last = second_pile::placeOf(edges.last);
    EXPECT_EQ(last.x + last.w, edges.right) << "group " << g;
    EXPECT_EQ(last.y + last.h, edges.bottom) << "group " << g;
    for (int c = edges.first; c <= edges.last; ++c) {
      EXPECT_EQ(second_pile::placeOf(c).orientation, group.orientation) << "cell " << c;
      EXPECT_EQ(second_pile::placeOf(c).y, group.y) << "cell " << c;
    }
  }
  EXPECT_EQ(next, second_pile::kCells);
}

TEST(SecondPileLayout, SeventySixUprightAndSixtySidewaysWithinTheBoardArea) {
  int upright = 0;
  int minX = 10000, maxX = 0, minY = 10000, maxY = 0;
  for (int c = 0; c < second_pile::kCells; ++c) {
    const auto& p = second_pile::placeOf(c);
    const bool isUpright = p.orientation == Orientation::Upright;
    upright += isUpright;
    EXPECT_EQ(p.w, isUpright ? 39 : 52) << "cell " << c;
    EXPECT_EQ(p.h, isUpright ? 52 : 39) << "cell " << c;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x + p.w - 1);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y + p.h - 1);
  }
  EXPECT_EQ(upright, 76);
  EXPECT_EQ(second_pile::kCells - upright, 60);
  EXPECT_EQ(minX, 10);
  EXPECT_EQ(maxX, 633);
  EXPECT_EQ(minY, 50);
  EXPECT_EQ(maxY, 543);
}

TEST(SecondPileLayout, NoTwoPicturesOverlap) {
  const auto boxes = secondPileBoxes();
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const CellBox& A = boxes[a];
      const CellBox& B = boxes[b];
      const bool apart =
          A.x + A.w <= B.x || B.x + B.w <= A.x || A.y + A.h <= B.y || B.y + B.h <= A.y;
      EXPECT_TRUE(apart) << "cells " << a << " and " << b;
    }
  }
}

// ---- The rests-on relation, from the rectangles

TEST(SecondPileLayout, EveryGroupStandsOnTheCellsTheTableNames) {
  const auto rests = restsOn(secondPileBoxes());
  for (const GroupEdges& g : kGroupEdges) {
    std::set<int> under;
    for (int c = g.first; c <= g.last; ++c) under.insert(rests[c].begin(), rests[c].end());
    const std::set<int> named = g.onFrom == kFloor ? std::set<int>{} : range(g.onFrom, g.onTo);
    EXPECT_EQ(under, named) << "cells " << g.first << "-" << g.last;
    for (int c = g.first; c <= g.last; ++c) {
      if (g.onFrom == kFloor) {
        EXPECT_EQ(second_pile::placeOf(c).y + second_pile::placeOf(c).h, 544) << "cell " << c;
      } else {
        EXPECT_FALSE(rests[c].empty()) << "cell " << c << " rests on nothing";
      }
      // A tile always rests on higher cell numbers: taking cells in rising order is legal.
      for (int s : rests[c]) EXPECT_GT(s, c) << "cell " << c;
    }
  }
}

// The kinds of contact: the tile's orientation and how many upright and sideways tiles it
// rests on, and the tiles of each kind.
struct ContactKind {
  const char* what;
  Orientation tile;
  int onUpright, onSideways;
  std::set<int> tiles;
};

std::set<int> joined(std::initializer_list<std::set<int>> parts) {
  std::set<int> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

TEST(SecondPileLayout, ContactsAreOfTheKindsDescribed) {
  const ContactKind kinds[] = {
      {"sideways on one sideways",
       Orientation::Sideways,
       0,
       1,
       {0, 1, 2, 38, 39, 40, 102, 103, 104}},
      {"sideways on two sideways", Orientation::Sideways, 0, 2, {16, 21}},
      {"sideways on an upright and a sideways", Orientation::Sideways, 1, 1, {15, 22}},
      {"sideways on two upright", Orientation::Sideways, 2, 0,
       joined({range(7, 9),
               {14, 23},
               range(28, 33),
               range(49, 57),
               range(74, 82),
               range(99, 101),
               range(105, 107),
               range(116, 118)})},
      {"upright on one sideways", Orientation::Upright, 0, 1, {3,   6,   10,  13,  18,  19, 24, 27,
                                                               34,  37,  41,  44,  58,  61, 62, 65,
                                                               66,  69,  83,  86,  87,  90, 91, 94,
                                                               108, 111, 112, 115, 119, 122}},
      {"upright on two sideways", Orientation::Upright, 0, 2, {4,   5,   11,  12,  17,  20, 25, 26,
                                                               35,  36,  42,  43,  59,  60, 63, 64,
                                                               67,  68,  84,  85,  88,  89, 92, 93,
                                                               109, 110, 113, 114, 120, 121}},
      {"upright on one upright", Orientation::Upright, 1, 0,
       joined({range(45, 48), range(70, 73), range(95, 98)})},
  };
  const auto rests = restsOn(secondPileBoxes());
  std::size_t described = 0;
  for (const ContactKind& kind : kinds) {
    std::set<int> found;
    for (int c = 0; c < second_pile::kCells; ++c) {
      int upright = 0, sideways = 0;
      for (int s : rests[c]) {
        (second_pile::placeOf(s).orientation == Orientation::Upright ? upright : sideways)++;
      }
      if (second_pile::placeOf(c).orientation == kind.tile && upright == kind.onUpright &&
          sideways == kind.onSideways) {
        found.insert(c);
      }
    }
    EXPECT_EQ(found, kind.tiles) << kind.what;
    described += kind.tiles.size();
  }
  EXPECT_EQ(described, 136u - 13u);

  // The contacts whose partners the description names.
  struct Named {
    int tile;
    std::vector<int> on;
    int dx;  // the tile's x less its first support's x
  };
  const Named named[] = {
      {0, {7}, 0},        {1, {8}, 0},        {2, {9}, 0},        {38, {52}, 0},
      {39, {53}, 0},      {40, {54}, 0},      {102, {116}, 0},    {103, {117}, 0},
      {104, {118}, 0},    {16, {28, 29}, 26}, {21, {32, 33}, 26}, {15, {27, 28}, 13},
      {22, {33, 34}, 26},
  };
  for (const Named& n : named) {
    EXPECT_EQ(rests[n.tile], n.on) << "tile " << n.tile;
    EXPECT_EQ(second_pile::placeOf(n.tile).x - second_pile::placeOf(n.on[0]).x, n.dx)
        << "tile " << n.tile;
  }
  for (int c : joined({range(45, 48), range(70, 73), range(95, 98)})) {
    EXPECT_EQ(rests[c], std::vector<int>{c + 13}) << "tile " << c;
    EXPECT_EQ(second_pile::placeOf(c).x, second_pile::placeOf(c + 13).x) << "tile " << c;
  }
}

// ---- The support table against the relation

// For every cell, the tiles resting on it and each one's other support, from the rectangles.
std::vector<std::vector<second_pile::Entry>> derivedSupport() {
  const auto rests = restsOn(secondPileBoxes());
  std::vector<std::vector<second_pile::Entry>> table(second_pile::kCells);
  for (int a = 0; a < second_pile::kCells; ++a) {
    for (int t : rests[a]) {
      const auto other =
          std::find_if(rests[a].begin(), rests[a].end(), [&](int s) { return s != t; });
      table[t].push_back(other == rests[a].end() ? second_pile::alone(a)
                                                 : second_pile::with(a, *other));
    }
  }
  return table;
}

// The order in which a cell's entries are tested changes nothing (every test only reads the
// pile), so each cell's entries are compared whatever their order.
TEST(SecondPileSupportTable, HoldsExactlyTheRelationCellByCell) {
  const auto derived = derivedSupport();
  auto sorted = [](std::vector<second_pile::Entry> e) {
    std::sort(e.begin(), e.end(), [](auto l, auto r) { return l.a < r.a; });
    return e;
  };
  std::array<int, 3> carrying{};
  for (int t = 0; t < second_pile::kCells; ++t) {
    const auto& hand = second_pile::kSupport[t];
    const std::vector<second_pile::Entry> written(hand.begin(), hand.end());
    EXPECT_EQ(sorted(written), sorted(derived[t])) << "cell " << t;
    ++carrying[hand.count];
  }
  EXPECT_EQ(carrying, (std::array<int, 3>{15, 47, 74}));
}

// ---- The hit test

struct HitCase {
  float x, y;
  int expected;
};

TEST(SecondPileHitTest, EdgesSharedLinesAndCorners) {
  const HitCase cases[] = {
      // A line shared by neighbours in a row belongs to the left one.
      {296, 60, 0},
      {297, 60, 1},
      // Just right of the pile's top row nothing else stands.
      {400, 60, 2},
      {401, 60, hazure},
      {400.5f, 60, hazure},  // compared as delivered, not rounded or truncated
      {399.5f, 60, 2},
      // A tile resting on another owns their common line.
      {270, 89, 0},
      {270, 90, 7},
      {270, 89.5f, 7},
      {244, 100, 6},
      // Where an upright group meets a lower one on its left, the right tile wins.
      {400, 135, 10},
      {400, 150, 20},
      {478, 225, 34},
      {322, 315, 58},
      {166, 405, 83},
      {478, 500, 119},
      // The floor line and the ends of the pile.
      {10, 544, 123},
      {634, 544, 135},
      {635, 544, hazure},
      {9, 300, hazure},
      {10, 545, hazure},
      {633, 544.5f, hazure},
      // Inside the pile's bounding box where no tile stands, above it, over the side panel.
      {100, 60, hazure},
      {600, 100, hazure},
      {300, 49, hazure},
      {300, 49.9f, hazure},
      {650, 300, hazure},
      // A corner shared by three or four places goes to the lowest number among them.
      {296, 89, 0},
      {244, 89, 0},
      {244, 141, 6},
      {283, 128, 7},
      {166, 271, 40},
      {127, 89, 3},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(second_pile::hitTest(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
  }
}

TEST(SecondPileHitTest, EveryPictureFindsItsCell) {
  for (int c = 0; c < second_pile::kCells; ++c) {
    const auto& p = second_pile::placeOf(c);
    for (int dy : {1, p.h / 2, p.h - 1}) {
      for (int dx : {1, p.w / 2, p.w - 1}) {
        ASSERT_EQ(second_pile::hitTest(float(p.x + dx), float(p.y + dy)), c) << "cell " << c;
      }
    }
  }
}

// ---- The removal rule

TEST(SecondPileRemovalRule, OnAFullPileFiftyOneCellsHoldATileUpAlone) {
  std::array<std::int16_t, 137> hai;
  hai.fill(3);
  std::set<int> failing;
  for (int t = 0; t < second_pile::kCells; ++t) {
    if (!second_pile::mayTake(hai, t)) failing.insert(t);
  }
  const std::set<int> expected = joined({range(7, 9),
                                         {14, 16, 21, 23, 30, 31, 38, 40, 49},
                                         range(51, 55),
                                         range(57, 61),
                                         {74, 76, 77, 79, 80},
                                         range(82, 86),
                                         {99, 101, 102, 104, 105},
                                         range(107, 111),
                                         range(116, 118),
                                         {123, 125, 126, 128, 133, 135}});
  EXPECT_EQ(expected.size(), 51u);
  EXPECT_EQ(failing, expected);
}

// For every cell, every combination of the tiles its entries name, with the rest of the
// pile full and with it empty: the table agrees with the rule over the geometry.
TEST(SecondPileRemovalRule, AgreesWithTheGeometryForEveryCellAndNeighbourhood) {
  const auto rests = restsOn(secondPileBoxes());
  for (int t = 0; t < second_pile::kCells; ++t) {
    std::vector<int> named;
    for (const auto& e : second_pile::kSupport[t]) {
      named.push_back(e.a);
      if (e.other != second_pile::kAlone) named.push_back(e.other);
    }
    expectAgreesWithGeometry(rests, named, t, second_pile::mayTake);
  }
}

struct RuleCase {
  const char* what;
  std::vector<int> taken;
  int t;
  bool passes;
};

TEST(SecondPileRemovalRule, Examples) {
  const RuleCase cases[] = {
      {"18 first on a full pile", {}, 18, true},
      {"19 after 18: 8 rested on both", {18}, 19, false},
      {"17 after 18: 7 rested on both", {18}, 17, false},
      {"14 under 3 alone, 15 gone", {15}, 14, false},
      {"14 under 3 alone, 4 gone", {4}, 14, false},
      {"21 under 10 alone, 22 gone", {22}, 21, false},
      {"23 under 13 alone, 22 and 12 gone", {22, 12}, 23, false},
      {"14 once 3 and 4 are gone", {3, 4}, 14, true},
      {"14 once 3 and 4 are gone, 15 too", {3, 4, 15}, 14, true},
      {"23 once 13 and 12 are gone", {13, 12}, 23, true},
      {"23 once 13 is gone, 22 present", {13}, 23, true},
      {"23 once 13 is gone, 22 gone, 12 present", {13, 22}, 23, false},
      {"a cell that carries nothing", {}, 36, true},
      {"a floor cell carrying one alone", {}, 123, false},
      {"a floor cell carrying two with others", {}, 124, true},
      {"a floor cell once 108 is gone", {108}, 123, true},
      {"a floor cell once 108 is gone, 124 too", {108, 124}, 123, false},
  };
  for (const RuleCase& c : cases) {
    std::array<std::int16_t, 137> hai;
    hai.fill(7);
    for (int cell : c.taken) hai[cell] = kara;
    EXPECT_EQ(second_pile::mayTake(hai, c.t), c.passes) << c.what;
  }
}

}  // namespace
