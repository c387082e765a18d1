#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/surface.h"

namespace plat {
namespace {

// PNG bytes of a 4 x 1 picture with the given ARGB pixels.
std::vector<unsigned char> png(const std::vector<Uint32>& argb) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, int(argb.size()), 1, 32, SDL_PIXELFORMAT_ARGB8888);
  for (std::size_t i = 0; i < argb.size(); ++i) static_cast<Uint32*>(s->pixels)[i] = argb[i];
  std::vector<unsigned char> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  EXPECT_EQ(IMG_SavePNG_RW(s, out, 0), 0) << IMG_GetError();
  buffer.resize(std::size_t(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return buffer;
}

TEST(Picture, DecodesColoursAndDropsAlpha) {
  std::vector<unsigned char> bytes = png({0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF123456});
  Surface s = decodePicture(bytes.data(), bytes.size());
  ASSERT_EQ(s.width(), 4);
  ASSERT_EQ(s.height(), 1);
  EXPECT_EQ(s.at(0, 0), 0xFF0000u);
  EXPECT_EQ(s.at(1, 0), 0x00FF00u);  // half transparent: its colour, unblended
  EXPECT_EQ(s.at(2, 0), kBlack);     // fully transparent
  EXPECT_EQ(s.at(3, 0), 0x123456u);
}

TEST(Picture, BytesThatAreNoPictureGiveAnEmptySurface) {
  const unsigned char junk[] = "not a picture at all";
  EXPECT_TRUE(decodePicture(junk, sizeof junk).empty());
  EXPECT_TRUE(decodePicture(nullptr, 0).empty());
}

TEST(Picture, UnknownAssetGivesAnEmptySurface) {
  EXPECT_TRUE(loadPicture("no_such_picture").empty());
}

}  // namespace
}  // namespace plat
