// The parts of a window's picture that changed since it was last shown: a few rectangles.
#pragma once

#include <vector>

#include "platform/surface.h"

namespace plat {

class Damage {
 public:
  // Everything that changes lies within `bounds` (the client area).
  explicit Damage(Rect bounds) : bounds_(bounds) {}

  // Adds the part of r within the bounds. Rectangles that touch or overlap are merged into
  // the one holding both; past a handful, all of them are.
  void add(const Rect& r);
  void addAll() { add(bounds_); }
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }

 private:
  Rect bounds_;
  std::vector<Rect> rects_;
};

}  // namespace plat
