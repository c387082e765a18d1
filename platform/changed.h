// The bounds of the pixels a drawing changed, row by row from the top (used by the drawing
// of surfaces, not part of the game's interface).
#pragma once

#include <algorithm>

#include "platform/surface.h"

namespace plat {

struct Changed {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  // The span [x, x + w) of row y, rows coming in order downwards.
  void add(int x, int y, int w) {
    if (!any) {
      x1 = x, y1 = y, x2 = x + w, y2 = y + 1;
      any = true;
      return;
    }
    x1 = std::min(x1, x);
    x2 = std::max(x2, x + w);
    y2 = y + 1;
  }
  Rect rect() const { return any ? Rect{x1, y1, x2 - x1, y2 - y1} : Rect{}; }
};

}  // namespace plat
