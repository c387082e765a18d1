// Small drawing helpers shared by the controls' painting (not part of the game's interface).
#pragma once

#include "platform/controls.h"
#include "platform/surface.h"

namespace plat {

// The colours of raised and sunken 3D edges.
constexpr Pixel kFace = 0xD4D0C8;
constexpr Pixel kShadow = 0x808080;
constexpr Pixel kDarkShadow = 0x404040;
constexpr Pixel kHighlight = 0xFFFFFF;

// Copies `src`, whose top left lies at (ix, iy) of `frame`, into the part `clip` of frame.
inline void copyClipped(Surface& frame, int ix, int iy, const Rect& clip, const Surface& src) {
  Rect r = clip.intersect(Rect{ix, iy, src.width(), src.height()});
  if (r.empty()) return;
  if (auto colour = src.solidColour()) {
    frame.fillRect(r.x, r.y, r.w, r.h, *colour);
    return;
  }
  bitBlt(frame, r.x, r.y, r.w, r.h, src, r.x - ix, r.y - iy, Rop::SrcCopy);
}

// A one-pixel ring just inside `r`: top and left in `topLeft`, bottom and right in
// `bottomRight` (which owns the two far corners).
inline void drawEdge(Surface& s, const Rect& r, Pixel topLeft, Pixel bottomRight) {
  if (r.empty()) return;
  s.fillRect(r.x, r.y, r.w, 1, topLeft);
  s.fillRect(r.x, r.y, 1, r.h, topLeft);
  s.fillRect(r.x, r.y + r.h - 1, r.w, 1, bottomRight);
  s.fillRect(r.x + r.w - 1, r.y, 1, r.h, bottomRight);
}

inline Rect shrink(const Rect& r, int by) {
  return Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

}  // namespace plat
