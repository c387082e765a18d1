// The rests-on relation of a pile, computed from its cells' rectangles, to check the
// game's hand-written tables against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

struct CellBox {
  int x, y, w, h;
};

// For every cell, the cells it rests on: its bottom edge on their top edge and the
// x-ranges overlapping by at least a pixel (touching corners do not count). A cell on the
// floor rests on nothing.
inline std::vector<std::vector<int>> restsOn(const std::vector<CellBox>& cells) {
  std::vector<std::vector<int>> result(cells.size());
  for (std::size_t a = 0; a < cells.size(); ++a) {
    for (std::size_t b = 0; b < cells.size(); ++b) {
      const CellBox& A = cells[a];
      const CellBox& B = cells[b];
      const bool onTop = A.y + A.h == B.y;
      const bool overlap = std::max(A.x, B.x) < std::min(A.x + A.w, B.x + B.w);
      if (a != b && onTop && overlap) result[a].push_back(int(b));
    }
  }
  return result;
}

// The removal rule from the relation: t may go when every present tile resting on t
// rests on another present tile too.
inline bool mayTakeByGeometry(const std::vector<std::vector<int>>& rests,
                              const std::vector<bool>& present, int t) {
  for (std::size_t u = 0; u < rests.size(); ++u) {
    if (!present[u]) continue;
    const auto& below = rests[u];
    if (std::find(below.begin(), below.end(), t) == below.end()) continue;
    const bool otherSupport = std::any_of(below.begin(), below.end(),
                                          [&](int s) { return s != t && present[s]; });
    if (!otherSupport) return false;
  }
  return true;
}

// For cell t, every combination of the presence of the cells `named`, with the rest of the
// pile full and with it empty: the game's rule `mayTake(hai, t)` agrees with the rule over
// the geometry.
template <typename Rule>
void expectAgreesWithGeometry(const std::vector<std::vector<int>>& rests,
                              const std::vector<int>& named, int t, Rule mayTake) {
  constexpr std::int16_t kTaken = 100;
  const std::size_t cells = rests.size();
  for (bool restPresent : {true, false}) {
    for (unsigned mask = 0; mask < (1u << named.size()); ++mask) {
      std::array<std::int16_t, 137> hai;
      hai.fill(restPresent ? 5 : kTaken);
      std::vector<bool> present(cells, restPresent);
      for (std::size_t i = 0; i < named.size(); ++i) {
        const bool on = (mask >> i) & 1u;
        hai[named[i]] = on ? 5 : kTaken;
        present[named[i]] = on;
      }
      hai[t] = 5;
      present[t] = true;
      ASSERT_EQ(mayTake(hai, t), mayTakeByGeometry(rests, present, t))
          << "cell " << t << " mask " << mask << " rest " << restPresent;
    }
  }
}
