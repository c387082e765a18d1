/*
 * Checks the text drawing: that a font is found, how points become pixels, how wide and high text
 * is, and what drawText leaves on a surface. Sizes are given in points, while widths and positions
 * are in pixels. The drawing tests scan the surface for ink colours and compare no stored picture,
 * so they hold for differing glyph shapes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace plat {
namespace {

TEST(Font, AJapaneseGothicIsFound) {
  ASSERT_FALSE(fontPath().empty());
  EXPECT_TRUE(std::filesystem::exists(fontPath()));
}

struct PointsCase {
  double points;
  int pixels;
};

class PointSize : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointSize, CountsAt96Dpi) {
  EXPECT_EQ(pointsToPixels(GetParam().points), GetParam().pixels);
}

// Pixels are points * 96 / 72, so 14.25 points make exactly 19.
INSTANTIATE_TEST_SUITE_P(Text, PointSize,
                         ::testing::Values(PointsCase{12, 16}, PointsCase{24, 32},
                                           PointsCase{14.25, 19}, PointsCase{9, 12}));

// 24 points are a 32 px em, so a half-width cell is 16 px, and spaces count like figures: " 2000 "
// is 6 * 16 = 96.
TEST(TextWidth, HalfWidthIsHalfTheEm) {
  EXPECT_EQ(textWidth("0", 24), 16);
  EXPECT_EQ(textWidth(" 2000 ", 24), 6 * 16);
  EXPECT_EQ(textWidth("A", 12), 8);
  EXPECT_EQ(textWidth("あ", 12), 16);
  EXPECT_EQ(textWidth("１．", 12), 32);
  EXPECT_EQ(textWidth("", 12), 0);
}

TEST(LineHeight, IsAtLeastTheEm) {
  EXPECT_GE(lineHeight(12), 16);
  EXPECT_GE(lineHeight(24), 32);
  EXPECT_LT(lineHeight(24), 48);
}

// The score box prints " 2000 " at x -13: the figures fall within x 3..66.
TEST(DrawText, FiguresLandInTheirCells) {
  Surface box(73, 40, kBlack);
  // The value returned is where the next text would start, here 83, not cut to the box's width of
  // 73.
  int end = drawText(box, -13, 2, " 2000 ", 24, kWhite);
  EXPECT_EQ(end, -13 + 96);

  // The bounds start inside out, so with no white pixel maxX stays -1 and the check against 50
  // fails.
  int minX = box.width(), maxX = -1, minY = box.height(), maxY = -1;
  std::set<Pixel> colours;
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      colours.insert(box.at(x, y));
      if (box.at(x, y) != kWhite) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_EQ(colours, (std::set<Pixel>{kBlack, kWhite})) << "no anti-aliasing";
  EXPECT_GE(minX, 3);
  EXPECT_LE(maxX, 66);
  EXPECT_GT(maxX, 50) << "the last figure reaches its cell's right part";
  EXPECT_GE(minY, 2);
  EXPECT_LT(maxY, 2 + 32);
}

TEST(DrawText, BackgroundIsTransparent) {
  const Pixel red = 0xFF0000;
  Surface s(40, 20, red);
  drawText(s, 0, 0, "字A", 12, kYellow);
  std::set<Pixel> colours(s.pixels().begin(), s.pixels().end());
  EXPECT_EQ(colours, (std::set<Pixel>{red, kYellow}));
}

TEST(DrawText, IsClippedToTheSurface) {
  Surface s(10, 10, kBlack);
  drawText(s, -20, -8, "かな漢字", 24, kWhite);
  drawText(s, 5, 5, "かな漢字", 24, kWhite);
  EXPECT_NE(std::count(s.pixels().begin(), s.pixels().end(), kWhite), 0);
}

TEST(DrawText, EmptyTextDrawsNothing) {
  Surface s(10, 10, kBlack);
  EXPECT_EQ(drawText(s, 3, 0, "", 12, kWhite), 3);
  EXPECT_EQ(s, Surface(10, 10, kBlack));
}

}  // namespace
}  // namespace plat
