// Reading the committed assets for the tests: pictures decoded to pixels, files as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asset_test {

// A decoded PNG. Colours are 0xRRGGBB; alpha is kept apart (255 for opaque pictures).
struct Image {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<std::uint32_t> rgb;
  std::vector<std::uint8_t> alpha;

  bool empty() const { return width == 0; }
  std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
  std::uint8_t alphaAt(int x, int y) const { return alpha[std::size_t(y) * width + x]; }
};

constexpr std::uint32_t rgb(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
inline int red(std::uint32_t c) {
  return int(c >> 16) & 0xFF;
}
inline int green(std::uint32_t c) {
  return int(c >> 8) & 0xFF;
}
inline int blue(std::uint32_t c) {
  return int(c) & 0xFF;
}

// "pictures/board.png" and the like, under the committed assets folder.
std::string assetPath(const std::string& relative);
// An empty image when the file is missing or no PNG.
Image loadPng(const std::string& path);
Image loadPicture(const std::string& name);  // from assets/pictures/
// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace asset_test
