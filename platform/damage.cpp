#include "platform/damage.h"

namespace plat {

namespace {

// A few rectangles cost a few copies to the screen; many small ones cost more than their
// bounding box.
constexpr std::size_t kMostRects = 8;

bool touch(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void Damage::add(const Rect& r) {
  Rect next = r.intersect(bounds_);
  if (next.empty()) return;
  // Each merge may reach others that the smaller rectangle did not touch.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (touch(*it, next)) {
        next = next.unite(*it);
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(next);
  if (rects_.size() > kMostRects) {
    Rect all;
    for (const Rect& each : rects_) all = all.unite(each);
    rects_.assign(1, all);
  }
}

}  // namespace plat
