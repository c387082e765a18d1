#include "pile/first_pile.h"

#include "pile/form1.h"

namespace first_pile {

int rowOf(int cell) {
  int r = 0;
  while (r + 1 < int(kRows.size()) && cell >= kRows[r + 1].first) ++r;
  return r;
}

Place placeOf(int cell) {
  const Row& row = kRows[rowOf(cell)];
  return {row.x0 + kTileWidth * (cell - row.first), row.y};
}

std::int16_t hitTest(float X, float Y) {
  for (const Row& row : kRows) {
    if (Y < row.y || Y >= row.y + kTileHeight) continue;
    if (X < row.x0 || X >= row.x0 + kTileWidth * row.count) return hazure;
    return std::int16_t(row.first + int((X - row.x0) / kTileWidth));
  }
  return hazure;
}

namespace {

struct Tests {
  const std::array<std::int16_t, 137>& hai;
  bool present(int u) const { return hai[u] != kara; }
  bool empty(int s) const { return hai[s] == kara; }
  // Tile u above rests on t and on s: with s gone, taking t leaves u on nothing.
  bool presentOnEmpty(int u, int s) const { return present(u) && empty(s); }
};

}  // namespace

bool mayTake(const std::array<std::int16_t, 137>& hai, int t) {
  const Tests is{hai};
  const int r = rowOf(t);
  const int first = kRows[r].first;
  const int last = first + kRows[r].count - 1;

  if (r == 0) return true;  // nothing rests on the cap
  if (r == 1) {
    // The ends of row 1 lie beyond the cap; 13 and 25 carry one cap tile each.
    if (t == 12 || t == 26) return true;
    if (t == 13) return !is.presentOnEmpty(0, 14);
    if (t == 25) return !is.presentOnEmpty(11, 24);
    return !(is.presentOnEmpty(t - 13, t + 1) || is.presentOnEmpty(t - 14, t - 1));
  }
  if (kRows[r].count == 16) {
    // The ends of a 16-tile row carry the end tile of the 15-tile row above, which has a
    // second support further in.
    if (t == first) return !is.presentOnEmpty(t - 15, t + 1);
    if (t == last) return !is.presentOnEmpty(t - 16, t - 1);
    return !(is.presentOnEmpty(t - 15, t + 1) || is.presentOnEmpty(t - 16, t - 1));
  }
  // The ends of a 15-tile row carry the end tile of the 16-tile row above on their own.
  if (t == first) return !(is.present(t - 16) || is.presentOnEmpty(t - 15, t + 1));
  if (t == last) return !(is.present(t - 15) || is.presentOnEmpty(t - 16, t - 1));
  return !(is.presentOnEmpty(t - 15, t + 1) || is.presentOnEmpty(t - 16, t - 1));
}

}  // namespace first_pile
