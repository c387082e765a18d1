// The rectangle copy, which counts as drawn only where it changed a pixel, and does not even
// look at rows that neither surface changed since the same copy last ran.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/changed.h"
#include "platform/surface.h"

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

void Surface::rememberCopy(const Surface& src, const Rect& to, int sx, int sy) {
  if (!lastCopy_) lastCopy_ = std::make_unique<LastCopy>();
  LastCopy& c = *lastCopy_;
  c.source = src.id_;
  c.to = to;
  c.sx = sx;
  c.sy = sy;
  c.sourceRows.resize(std::size_t(to.h));
  c.ownRows.resize(std::size_t(to.h));
  for (int r = 0; r < to.h; ++r) {
    c.sourceRows[std::size_t(r)] = src.changedAt(sy + r);
    c.ownRows[std::size_t(r)] = changedAt(to.y + r);
  }
}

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
    dst.rememberCopy(src, Rect{x, y, w, h}, sx, sy);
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
  // window after a pick shows again as the one cell that differs. Rows that neither surface
  // changed since this very copy last ran are the same still.
  const Rect to{x, y, w, h};
  const Surface::LastCopy* last =
      from == nullptr && dst.lastCopy_ && dst.lastCopy_->same(src, to, sx, sy) ? dst.lastCopy_.get()
                                                                               : nullptr;
  Changed changed;
  for (int r = 0; r < h; ++r) {
    if (last != nullptr && last->sourceRows[std::size_t(r)] == src.changedAt(sy + r) &&
        last->ownRows[std::size_t(r)] == dst.changedAt(y + r)) {
      continue;
    }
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
  if (from == nullptr) dst.rememberCopy(src, to, sx, sy);
}

}  // namespace plat
