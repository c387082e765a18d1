/*
 * Encodes small pictures with libpng, decodes them again with decodePicture and compares the
 * pixels, which are 0xRRGGBB. The png() helper supplies the bytes for the good pictures and for
 * the one that is cut short. Input that cannot be decoded, like an asset name that is not known,
 * must give an empty surface.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace plat {
namespace {

// PNG bytes of a picture `width` pixels wide, written by libpng from 8-bit pixels laid out
// as `format` says (`colourMap` for the palette formats).
std::vector<unsigned char> png(int width, const std::vector<std::uint8_t>& pixels,
                               png_uint_32 format, const std::vector<std::uint8_t>& colourMap = {},
                               int colours = 0) {
  // The braces zero the whole struct, as libpng expects before the version is set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.format = format;
  image.width = png_uint_32(width);
  // The height follows from the data: 18 bytes of RGB at width 2 make 3 rows. A palette picture
  // has one byte, the index, for each pixel.
  image.height = png_uint_32(pixels.size() / width /
                             (colourMap.empty() ? PNG_IMAGE_PIXEL_CHANNELS(format) : 1));
  image.colormap_entries = png_uint_32(colours);
  png_alloc_size_t size = 0;
  const void* map = colourMap.empty() ? nullptr : colourMap.data();
  // This call only finds the size, and the next one writes into a buffer of that size. The row
  // stride of 0 says the rows are packed without padding.
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map));
  std::vector<unsigned char> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map))
      << image.message;
  bytes.resize(size);
  return bytes;
}

TEST(Picture, DecodesEveryKindOfPngToItsColours) {
  struct Case {
    std::string kind;
    std::vector<unsigned char> bytes;
    std::vector<Pixel> expected;
  };
  // Alpha only matters at 0: the green at alpha 128 keeps its full colour, while a fully clear
  // pixel turns black whatever colour it holds. In the palette picture index 2 is the clear entry,
  // so its 99, 99, 99 must not show.
  const Case cases[] = {
      {"RGBA: alpha dropped, a hole black",
       png(4, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 0x12, 0x34, 0x56, 255},
           PNG_FORMAT_RGBA),
       {0xFF0000, 0x00FF00, kBlack, 0x123456}},
      {"RGB",
       png(3, {1, 2, 3, 200, 100, 50, 255, 255, 255}, PNG_FORMAT_RGB),
       {0x010203, 0xC86432, 0xFFFFFF}},
      {"grey", png(3, {0, 0x80, 0xFF}, PNG_FORMAT_GRAY), {0x000000, 0x808080, 0xFFFFFF}},
      {"palette with a clear entry",
       png(4, {0, 1, 2, 1}, PNG_FORMAT_RGBA_COLORMAP,
           {10, 20, 30, 255, 0xD4, 0xD0, 0xC8, 255, 99, 99, 99, 0}, 3),
       {0x0A141E, 0xD4D0C8, kBlack, 0xD4D0C8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Surface s = decodePicture(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(s.width(), int(c.expected.size()));
    // The cases are one row high, so the number of expected pixels is the width.
    ASSERT_EQ(s.height(), 1);
    EXPECT_EQ(s.pixels(), c.expected);
  }
}

TEST(Picture, KeepsRowsApart) {
  std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  // A row is 6 bytes, which is no multiple of 4, so padding left in by mistake would shift the
  // later rows. Row 2 starts after 12 bytes, with 13, 14, 15.
  std::vector<unsigned char> bytes = png(2, rows, PNG_FORMAT_RGB);
  Surface s = decodePicture(bytes.data(), bytes.size());
  ASSERT_EQ(s.width(), 2);
  ASSERT_EQ(s.height(), 3);
  EXPECT_EQ(s.at(1, 0), 0x040506u);
  EXPECT_EQ(s.at(0, 2), 0x0D0E0Fu);
}

TEST(Picture, BytesThatAreNoPictureGiveAnEmptySurface) {
  const unsigned char junk[] = "not a picture at all";
  EXPECT_TRUE(decodePicture(junk, sizeof junk).empty());
  EXPECT_TRUE(decodePicture(nullptr, 0).empty());
  // A PNG cut short after its header.
  std::vector<unsigned char> cut = png(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, PNG_FORMAT_RGB);
  // The signature and header chunk take 33 bytes, so the size can still be read but the pixel data
  // is missing.
  cut.resize(40);
  EXPECT_TRUE(decodePicture(cut.data(), cut.size()).empty());
}

TEST(Picture, UnknownAssetGivesAnEmptySurface) {
  EXPECT_TRUE(loadPicture("no_such_picture").empty());
}

}  // namespace
}  // namespace plat
