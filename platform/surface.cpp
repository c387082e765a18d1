// Pixel surfaces and the rectangle copy.
#include "platform/surface.h"

#include <algorithm>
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

}  // namespace

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, fill) {
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
    pixels_.clear();
  }
}

void Surface::fill(Pixel p) {
  std::fill(pixels_.begin(), pixels_.end(), p);
}

void Surface::fillRect(int x, int y, int w, int h, Pixel p) {
  int x2 = std::min(x + w, width_);
  int y2 = std::min(y + h, height_);
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (x >= x2) return;
  for (int yy = y; yy < y2; ++yy) std::fill(row(yy) + x, row(yy) + x2, p);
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

void bitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  clipSpan(x, sx, w, dst.width());
  clipSpan(sx, x, w, src.width());
  clipSpan(y, sy, h, dst.height());
  clipSpan(sy, y, h, src.height());
  if (w <= 0 || h <= 0) return;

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

  for (int r = 0; r < h; ++r) {
    const Pixel* in = from ? from + r * stride : src.row(sy + r) + sx;
    Pixel* out = dst.row(y + r) + x;
    if (rop == Rop::SrcCopy) {
      std::copy(in, in + w, out);
    } else {
      for (int c = 0; c < w; ++c) out[c] = combine(in[c], out[c], rop);
    }
  }
}

}  // namespace plat
