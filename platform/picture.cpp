// The pictures the program carries, decoded into surfaces.
#include <png.h>

#include <string>
#include <vector>

#include "assets/embedded.h"
#include "platform/surface.h"

namespace plat {

Surface loadPicture(std::string_view name) {
  assets::Blob blob = assets::find(std::string(name) + ".png");
  if (blob.size == 0) return {};
  return decodePicture(blob.data, blob.size);
}

Surface decodePicture(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) return {};
  // libpng's simplified reader takes every kind of PNG (palette, grey, 16 bits, interlaced)
  // to 8-bit BGRA, whose little-endian words are 0xAARRGGBB.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> argb(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  Surface out(int(image.width), int(image.height));
  for (int y = 0; y < out.height(); ++y) {
    const std::uint32_t* in = argb.data() + std::size_t(y) * image.width;
    Pixel* row = out.row(y);
    for (int x = 0; x < out.width(); ++x) {
      // The surfaces have no transparency: a hole in a picture is black.
      row[x] = (in[x] >> 24) == 0 ? kBlack : (in[x] & 0x00FFFFFF);
    }
  }
  return out;
}

}  // namespace plat
