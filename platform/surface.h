// Pixel surfaces and the rectangle copy every picture of the game is drawn with.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

// 0x00RRGGBB
using Pixel = std::uint32_t;

constexpr Pixel rgb(int r, int g, int b) {
  return (Pixel(r & 0xFF) << 16) | (Pixel(g & 0xFF) << 8) | Pixel(b & 0xFF);
}
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kYellow = 0xFFFF00;

enum class Rop {
  SrcCopy,    // src
  SrcErase,   // src AND NOT dst
  SrcInvert,  // src XOR dst
};

// A rectangle of pixels: x, y its top left, w x h its size.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  Rect intersect(const Rect& o) const;
  // The smallest rectangle holding both (an empty one adds nothing).
  Rect unite(const Rect& o) const;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// A W x H array of pixels that keeps what is drawn on it, and remembers where it was drawn
// on since it was last asked (a window shows again only what changed). Until something is
// drawn on part of it, a surface of one colour holds no pixels of its own.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);
  // A copy is new all over: wherever it goes, all of it counts as drawn.
  Surface(const Surface& o);
  Surface(Surface&& o) noexcept;
  Surface& operator=(const Surface& o);
  Surface& operator=(Surface&& o) noexcept;
  ~Surface();

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Pixel at(int x, int y) const {
    return pixels_.empty() ? colour_ : pixels_[std::size_t(y) * width_ + x];
  }
  void set(int x, int y, Pixel p) {
    line(y)[x] = p;
    drawnAt(x, y);
  }
  // A row to write: all of it counts as drawn.
  Pixel* row(int y);
  const Pixel* row(int y) const { return ownPixels() + std::size_t(y) * width_; }
  const std::vector<Pixel>& pixels() const {
    ownPixels();
    return pixels_;
  }
  // The one colour of every pixel, when the surface is of one colour for certain.
  std::optional<Pixel> solidColour() const {
    return uniform_ ? std::optional<Pixel>(colour_) : std::nullopt;
  }

  // Every pixel in colour p.
  void fill(Pixel p);
  // Solid rectangle, clipped.
  void fillRect(int x, int y, int w, int h, Pixel p);
  // Unfilled one-pixel outline with both corners included, clipped.
  void drawBox(int x1, int y1, int x2, int y2, Pixel p);

  // Where the surface was drawn on since the last takeDamage() (a new surface: all of it),
  // as one rectangle; the next one starts empty.
  Rect takeDamage();
  const Rect& damage() const { return damage_; }

  // The same size and pixels (where each was drawn does not count).
  bool operator==(const Surface& o) const;

 private:
  friend void bitBlt(Surface&, int, int, int, int, const Surface&, int, int, Rop);
  // The pixels, made from the one colour the first time they are needed.
  const Pixel* ownPixels() const {
    if (pixels_.empty() && width_ > 0) makePixels();
    return pixels_.data();
  }
  void makePixels() const;
  Pixel* line(int y) { return const_cast<Pixel*>(ownPixels()) + std::size_t(y) * width_; }
  void drawnAt(int x, int y) {
    if (!damage_.contains(x, y) || rowChanged_.empty()) {
      drawn(Rect{x, y, 1, 1});
      return;
    }
    uniform_ = false;
    rowChanged_[std::size_t(y)] = ++changes_;
  }
  void drawn(const Rect& r);
  // What is left of a surface moved away: nothing.
  void leave();
  // A surface's pixels, all of them new: no copy knows them.
  void renew();

  // When row y last changed, counted in the surface's own changes; a surface filled whole
  // changed all over at that moment. (Surfaces apart may be drawn on threads apart.)
  std::uint64_t changedAt(int y) const {
    return rowChanged_.empty() ? allChanged_ : std::max(allChanged_, rowChanged_[std::size_t(y)]);
  }
  // The last copy into this surface from another: which one, where, and when each row of
  // both had last changed once it was done.
  struct LastCopy {
    std::uint64_t source = 0;
    Rect to;
    int sx = 0, sy = 0;
    std::vector<std::uint64_t> sourceRows, ownRows;

    bool same(const Surface& src, const Rect& r, int fromX, int fromY) const {
      return source == src.id_ && to == r && sx == fromX && sy == fromY;
    }
  };
  void rememberCopy(const Surface& src, const Rect& to, int sx, int sy);
  // A number for the surface's pixels that no other surface's ever had.
  static std::uint64_t newId() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<Pixel> pixels_;  // empty while every pixel is colour_
  Pixel colour_ = kBlack;
  bool uniform_ = true;  // every pixel is colour_
  Rect damage_;
  std::uint64_t id_ = newId();  // the pixels' own: a copy or a new picture gets another
  std::uint64_t changes_ = 0;   // the count of changes, the clock of the rows
  std::uint64_t allChanged_ = 0;
  std::vector<std::uint64_t> rowChanged_;  // by row; empty until a part is drawn on
  std::unique_ptr<LastCopy> lastCopy_;     // into this surface
};

// Copies the w x h rectangle at (sx, sy) of src to (x, y) of dst with the raster
// operation; clipped to both surfaces, never scaled. dst and src may be the same surface.
void bitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// Decodes a picture embedded in the executable (by its asset name, such as "tiles_upright")
// into a surface. An unknown name gives an empty surface.
Surface loadPicture(std::string_view name);
// Decodes PNG bytes the same way; alpha is dropped, fully transparent pixels become black.
// Bytes that are no picture give an empty surface.
Surface decodePicture(const unsigned char* data, std::size_t size);

}  // namespace plat
