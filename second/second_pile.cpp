#include "second/second_pile.h"

#include "pile/form1.h"

namespace second_pile {

// The position is compared as it comes, never rounded: a pointer between whole pixels just
// right of a tile is off it.
std::int16_t hitTest(float X, float Y) {
  for (int cell = 0; cell < kCells; ++cell) {
    const Place& p = kPlaces[cell];
    if (p.x <= X && X <= p.x + p.w && p.y <= Y && Y <= p.y + p.h) return std::int16_t(cell);
  }
  return hazure;
}

bool mayTake(const std::array<std::int16_t, 137>& hai, int t) {
  for (const Entry& e : kSupport[t]) {
    const bool onNothingElse = e.other == kAlone || hai[e.other] == kara;
    if (hai[e.a] != kara && onNothingElse) return false;
  }
  return true;
}

}  // namespace second_pile
