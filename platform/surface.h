// Pixel surfaces and the rectangle copy every picture of the game is drawn with.
#pragma once

#include <cstddef>
#include <cstdint>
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

// A W x H array of pixels that keeps what is drawn on it.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Pixel at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  void set(int x, int y, Pixel p) { pixels_[std::size_t(y) * width_ + x] = p; }
  Pixel* row(int y) { return pixels_.data() + std::size_t(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  const std::vector<Pixel>& pixels() const { return pixels_; }

  // Every pixel in colour p.
  void fill(Pixel p);
  // Solid rectangle, clipped.
  void fillRect(int x, int y, int w, int h, Pixel p);
  // Unfilled one-pixel outline with both corners included, clipped.
  void drawBox(int x1, int y1, int x2, int y2, Pixel p);

  bool operator==(const Surface&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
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
