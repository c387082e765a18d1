// Pixel surfaces: their pixels, where they were drawn on, and when each row changed.
#include "platform/surface.h"

#include <algorithm>
#include <utility>

#include "platform/changed.h"

namespace plat {

// Rectangles that do not meet give size 0, never a negative one: x 0 with w 4 against x 6 with w 2
// gives x1 = 6, x2 = 4 and w = 0.
Rect Rect::intersect(const Rect& o) const {
  int x1 = std::max(x, o.x);
  int y1 = std::max(y, o.y);
  int x2 = std::min(x + w, o.x + o.w);
  int y2 = std::min(y + h, o.y + o.h);
  return Rect{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

Rect Rect::unite(const Rect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  int x1 = std::min(x, o.x);
  int y1 = std::min(y, o.y);
  int x2 = std::max(x + w, o.x + o.w);
  int y2 = std::max(y + h, o.y + o.h);
  return Rect{x1, y1, x2 - x1, y2 - y1};
}

// ---------------------------------------------------------------------------------------
// Surface

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), colour_(fill) {
  // One zero side makes both zero, so ownPixels() can test the width alone before it makes pixels.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  damage_ = Rect{0, 0, width_, height_};
}

Surface::Surface(const Surface& o)
    : width_(o.width_),
      height_(o.height_),
      pixels_(o.pixels_),
      colour_(o.colour_),
      uniform_(o.uniform_),
      damage_{0, 0, width_, height_} {}

Surface::Surface(Surface&& o) noexcept
    : width_(o.width_),
      height_(o.height_),
      pixels_(std::move(o.pixels_)),
      colour_(o.colour_),
      uniform_(o.uniform_),
      damage_{0, 0, width_, height_} {
  o.leave();
}

Surface::~Surface() = default;

Surface& Surface::operator=(const Surface& o) {
  if (this == &o) return *this;
  // The copy is made apart first: if it runs out of memory, this surface is still untouched.
  Surface copy(o);
  return *this = std::move(copy);
}

Surface& Surface::operator=(Surface&& o) noexcept {
  if (this == &o) return *this;
  int oldWidth = width_, oldHeight = height_;
  width_ = o.width_;
  height_ = o.height_;
  pixels_ = std::move(o.pixels_);
  colour_ = o.colour_;
  uniform_ = o.uniform_;
  o.leave();
  // Whatever showed the old pixels, as far as they reached, shows the new ones.
  damage_ = Rect{0, 0, std::max(width_, oldWidth), std::max(height_, oldHeight)};
  renew();
  return *this;
}

void Surface::leave() {
  width_ = height_ = 0;
  pixels_.clear();
  uniform_ = true;
  damage_ = Rect{};
  renew();
}

// A fresh id keeps a LastCopy held by another surface from matching pixels that are gone; the copy
// remembered here no longer describes this surface either.
void Surface::renew() {
  id_ = newId();
  allChanged_ = ++changes_;
  rowChanged_.clear();
  lastCopy_.reset();
}

// r must lie within the surface, since its rows index rowChanged_ unchecked. Rows created here
// start at 0, and changedAt() then falls back on allChanged_.
void Surface::drawn(const Rect& r) {
  uniform_ = false;
  damage_ = damage_.unite(r);
  if (rowChanged_.empty()) rowChanged_.resize(std::size_t(height_));
  const std::uint64_t now = ++changes_;
  for (int y = r.y; y < r.y + r.h; ++y) rowChanged_[std::size_t(y)] = now;
}

void Surface::makePixels() const {
  pixels_.assign(std::size_t(width_) * height_, colour_);
}

Pixel* Surface::row(int y) {
  drawn(Rect{0, y, width_, 1});
  return line(y);
}

void Surface::fill(Pixel p) {
  if (uniform_ && colour_ == p) return;
  // The pixels are made again from the colour when something is drawn on part of it.
  pixels_.clear();
  colour_ = p;
  uniform_ = true;
  damage_ = Rect{0, 0, width_, height_};
  // This stamp is later than every row's, so the old entries in rowChanged_ can stay: changedAt()
  // takes the greater.
  allChanged_ = ++changes_;
}

void Surface::fillRect(int x, int y, int w, int h, Pixel p) {
  Rect r = Rect{x, y, w, h}.intersect(Rect{0, 0, width_, height_});
  if (r.empty() || (uniform_ && colour_ == p)) return;
  if (r == Rect{0, 0, width_, height_}) {
    fill(p);
    return;
  }
  // Counted as drawn only where a pixel had another colour, as a copy is.
  Changed changed;
  for (int yy = r.y; yy < r.y + r.h; ++yy) {
    Pixel* out = line(yy) + r.x;
    Pixel* first = std::find_if(out, out + r.w, [p](Pixel q) { return q != p; });
    if (first == out + r.w) continue;
    // The search from the right stops at `first` at the latest, which differs from p. With p = 5
    // and a row 5 5 7 5 8 5, lead is 2 and end is 5: three pixels are written, the matching one
    // between them too.
    int end = r.w;
    while (out[end - 1] == p) --end;
    int lead = int(first - out);
    std::fill(out + lead, out + end, p);
    changed.add(r.x + lead, yy, end - lead);
  }
  if (changed.any) drawn(changed.rect());
}

// The corners may come in either order and both are drawn: x1 = 5, x2 = 2 are swapped and give w =
// 5 - 2 + 1 = 4.
void Surface::drawBox(int x1, int y1, int x2, int y2, Pixel p) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1;
  int h = y2 - y1 + 1;
  fillRect(x1, y1, w, 1, p);
  fillRect(x1, y2, w, 1, p);
  fillRect(x1, y1, 1, h, p);
  fillRect(x2, y1, 1, h, p);
}

Rect Surface::takeDamage() {
  return std::exchange(damage_, Rect{});
}

bool Surface::operator==(const Surface& o) const {
  if (width_ != o.width_ || height_ != o.height_) return false;
  if (empty()) return true;
  // Two surfaces without pixels of their own compare by colour; otherwise pixels() makes them for
  // a side that has none.
  if (pixels_.empty() && o.pixels_.empty()) return colour_ == o.colour_;
  return pixels() == o.pixels();
}

}  // namespace plat
