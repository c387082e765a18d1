/*
 * Brings asset files into memory for the tests: pictures are decoded by cairo and unpacked row by
 * row into separate colour and alpha lists, other files are taken as raw bytes. A file that cannot
 * be read gives an empty result, not an error, so a test has to check for that itself.
 */
#include "asset_files.h"

#include <cairo.h>

#include <fstream>
#include <iterator>

namespace asset_test {

std::string assetPath(const std::string& relative) {
  return std::string(RENMUDO_ASSETS_DIR) + "/" + relative;
}

Image loadPng(const std::string& path) {
  Image image;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    image.width = cairo_image_surface_get_width(s);
    image.height = cairo_image_surface_get_height(s);
    image.hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y) {
      // The stride may be larger than width * 4, so each row is found from it.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
      for (int x = 0; x < image.width; ++x) {
        // cairo's ARGB32 colours are premultiplied and stay so here: white at half alpha reads as
        // about 0x808080.
        image.rgb.push_back(row[x] & 0x00FFFFFFu);
        image.alpha.push_back(image.hasAlpha ? std::uint8_t(row[x] >> 24) : 255);
      }
    }
  }
  // Needed after a failed load too, since cairo then hands back an error surface, not null.
  cairo_surface_destroy(s);
  return image;
}

Image loadPicture(const std::string& name) {
  return loadPng(assetPath("pictures/" + name));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace asset_test
