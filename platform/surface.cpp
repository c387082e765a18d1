// Pixel surfaces, where they were drawn on, and the rectangle copy.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat {

namespace {

// Pixels keep their top byte clear, whatever the raster operation makes of it.
constexpr Pixel kColourBits = 0x00FFFFFF;

Pixel combine(Pixel src, Pixel dst, Rop rop) {
  switch (rop) {
    case Rop::SrcCopy:
      return src;
    case Rop::SrcErase:
      return src & ~dst & kColourBits;
    case Rop::SrcInvert:
      return (src ^ dst) & kColourBits;
  }
  return src;
}

// Shrinks the span [pos, pos + len) to [0, limit), moving `other` (the matching start on the
// other surface) along with its start.
void clipSpan(int& pos, int& other, int& len, int limit) {
  if (pos < 0) {
    len += pos;
    other -= pos;
    pos = 0;
  }
  len = std::min(len, limit - pos);
}

// The bounds of the pixels a drawing changed.
struct Changed {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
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

}  // namespace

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

Surface& Surface::operator=(const Surface& o) {
  if (this == &o) return *this;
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
  return *this;
}

void Surface::leave() {
  width_ = height_ = 0;
  pixels_.clear();
  uniform_ = true;
  damage_ = Rect{};
}

const Pixel* Surface::ownPixels() const {
  if (pixels_.empty() && width_ > 0) pixels_.assign(std::size_t(width_) * height_, colour_);
  return pixels_.data();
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
    int end = r.w;
    while (out[end - 1] == p) --end;
    int lead = int(first - out);
    std::fill(out + lead, out + end, p);
    changed.add(r.x + lead, yy, end - lead);
  }
  if (changed.any) drawn(changed.rect());
}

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
  if (pixels_.empty() && o.pixels_.empty()) return colour_ == o.colour_;
  return pixels() == o.pixels();
}

// ---------------------------------------------------------------------------------------
// The rectangle copy

void bitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  clipSpan(x, sx, w, dst.width());
  clipSpan(sx, x, w, src.width());
  clipSpan(y, sy, h, dst.height());
  clipSpan(sy, y, h, src.height());
  if (w <= 0 || h <= 0) return;

  // A copy over a whole surface that holds no pixels yet makes them from the source alone.
  if (rop == Rop::SrcCopy && dst.pixels_.empty() && &dst != &src &&
      Rect{x, y, w, h} == Rect{0, 0, dst.width(), dst.height()}) {
    dst.pixels_.reserve(std::size_t(w) * h);
    Changed changed;
    for (int r = 0; r < h; ++r) {
      const Pixel* in = src.row(sy + r) + sx;
      dst.pixels_.insert(dst.pixels_.end(), in, in + w);
      auto differs = [&](Pixel p) { return p != dst.colour_; };
      const Pixel* first = std::find_if(in, in + w, differs);
      if (first == in + w) continue;
      int end = w;
      while (in[end - 1] == dst.colour_) --end;
      changed.add(int(first - in), r, end - int(first - in));
    }
    if (changed.any) dst.drawn(changed.rect());
    return;
  }

  // A copy within one surface reads every source row before any of them is written.
  std::vector<Pixel> copy;
  const Pixel* from = nullptr;
  std::size_t stride = 0;
  if (&dst == &src) {
    copy.reserve(std::size_t(w) * h);
    for (int r = 0; r < h; ++r)
      copy.insert(copy.end(), src.row(sy + r) + sx, src.row(sy + r) + sx + w);
    from = copy.data();
    stride = std::size_t(w);
  }

  if (rop != Rop::SrcCopy) {
    for (int r = 0; r < h; ++r) {
      const Pixel* in = from ? from + r * stride : src.row(sy + r) + sx;
      Pixel* out = dst.line(y + r) + x;
      for (int c = 0; c < w; ++c) out[c] = combine(in[c], out[c], rop);
    }
    dst.drawn(Rect{x, y, w, h});
    return;
  }

  // A copy counts as drawn only where it changed a pixel: the board copied whole over the
  // window after a pick shows again as the one cell that differs.
  Changed changed;
  for (int r = 0; r < h; ++r) {
    const Pixel* in = from ? from + r * stride : src.row(sy + r) + sx;
    Pixel* out = dst.line(y + r) + x;
    // Most rows are the same: the library's compare tells at full speed.
    if (std::memcmp(in, out, sizeof(Pixel) * std::size_t(w)) == 0) continue;
    int lead = int(std::mismatch(in, in + w, out).first - in);
    int end = w;
    while (end > lead && in[end - 1] == out[end - 1]) --end;
    std::copy(in + lead, in + end, out + lead);
    changed.add(x + lead, y + r, end - lead);
  }
  if (changed.any) dst.drawn(changed.rect());
}

}  // namespace plat
