/*
 * Checks the pixel surface by drawing on tiny pictures and comparing the result with expected
 * pixels written out in full. bitBlt comes first: the raster operations on single pixels, then
 * clipping against source and destination, then copies where one surface is both. Fills and box
 * outlines follow, compared as rows of characters so that a failure prints a readable picture. The
 * raster and clipping cases sit in tables, and the test body runs once for each row.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

// --- Raster operations ------------------------------------------------------------------

struct RopCase {
  // Ends up in the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores.
  const char* name;
  Rop rop;
  Pixel src, dst, expected;
};

class RasterOperation : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOperation, CombinesSourceAndDestination) {
  const RopCase& c = GetParam();
  Surface src(1, 1, c.src);
  Surface dst(1, 1, c.dst);
  bitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop);
  EXPECT_EQ(dst.at(0, 0), c.expected);
}

// SrcErase is source AND NOT destination: 0xF0F0F0 with 0x00FF0F gives 0xF0F0F0 & 0xFF00F0 =
// 0xF000F0. SrcInvert is XOR: 0xFF00FF with 0x0F0F0F gives 0xF00FF0.
INSTANTIATE_TEST_SUITE_P(
    Surface, RasterOperation,
    ::testing::Values(
        RopCase{"CopyTakesSource", Rop::SrcCopy, 0x123456, 0xABCDEF, 0x123456},
        RopCase{"CopyOfBlack", Rop::SrcCopy, kBlack, kWhite, kBlack},
        RopCase{"EraseKeepsSourceWhereDestIsBlack", Rop::SrcErase, 0x123456, kBlack, 0x123456},
        RopCase{"EraseClearsWhereDestIsWhite", Rop::SrcErase, 0x123456, kWhite, kBlack},
        RopCase{"EraseIsSourceAndNotDest", Rop::SrcErase, 0xF0F0F0, 0x00FF0F, 0xF000F0},
        RopCase{"InvertWithBlackKeepsDest", Rop::SrcInvert, kBlack, 0x123456, 0x123456},
        RopCase{"InvertWithWhiteComplements", Rop::SrcInvert, kWhite, 0x123456, 0xEDCBA9},
        RopCase{"InvertIsXor", Rop::SrcInvert, 0xFF00FF, 0x0F0F0F, 0xF00FF0}),
    [](const auto& info) { return info.param.name; });

// The collapse banner's way of drawing a shaped picture: the mask (black on the shape,
// white around it) erases, then the picture (white around the shape) inverts.
TEST(RasterOperation, MaskThenPictureDrawsTheShapeAndLeavesTheRest) {
  Surface window(2, 1, 0x336699);
  Surface mask(2, 1);
  mask.set(0, 0, kBlack);
  mask.set(1, 0, kWhite);
  Surface picture(2, 1);
  picture.set(0, 0, 0xFF8800);
  picture.set(1, 0, kWhite);

  // Under the black mask pixel the window becomes 0, under the white one its own complement. The
  // XOR that follows then yields the picture itself on the shape (0 ^ 0xFF8800), and around it
  // white flips the complement back to 0x336699. The two steps depend on this order.
  bitBlt(window, 0, 0, 2, 1, mask, 0, 0, Rop::SrcErase);
  EXPECT_EQ(window.at(0, 0), kBlack);
  EXPECT_EQ(window.at(1, 0), 0xCC9966u);  // the inverse for now
  bitBlt(window, 0, 0, 2, 1, picture, 0, 0, Rop::SrcInvert);
  EXPECT_EQ(window.at(0, 0), 0xFF8800u);
  EXPECT_EQ(window.at(1, 0), 0x336699u);
}

// --- Clipping ---------------------------------------------------------------------------

struct ClipCase {
  const char* name;
  // The arguments as bitBlt gets them: destination corner, size, source corner. Any of them may be
  // negative or reach past a surface.
  int x, y, w, h, sx, sy;
  // The part of the destination written, and the source pixel its top left takes.
  int ex, ey, ew, eh, esx, esy;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// Gives each source pixel a colour of its own, so that a wrong offset shows up: (0, 0) is 0x010100
// and (4, 2) is 0x050300. Blue stays 0, so no marker can equal `untouched`.
Pixel marker(int x, int y) {
  return Pixel(0x010000 * (x + 1) + 0x000100 * (y + 1));
}

TEST_P(Clipping, WritesOnlyWhereBothSurfacesAre) {
  const ClipCase& c = GetParam();
  Surface src(5, 3);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.set(x, y, marker(x, y));
  const Pixel untouched = 0xABCDEF;
  Surface dst(4, 4, untouched);

  bitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, Rop::SrcCopy);

  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      // With ew or eh 0 this is false everywhere, so those cases demand that the whole destination
      // stays as it was.
      bool written = x >= c.ex && x < c.ex + c.ew && y >= c.ey && y < c.ey + c.eh;
      Pixel want = written ? marker(c.esx + x - c.ex, c.esy + y - c.ey) : untouched;
      EXPECT_EQ(dst.at(x, y), want) << "at " << x << "," << y;
    }
  }
}

// Cutting the destination's left or top must move the source corner by as much. In
// NegativeDestination, 3x3 at (-1, -2) loses one column and two rows, leaving 2x1 at (0, 0) read
// from source (1, 2). In WiderThanBoth, source is destination + 1 on both axes, so the 5x3 source
// leaves 4 columns and 2 rows, from (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Surface, Clipping,
    ::testing::Values(ClipCase{"Inside", 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0},
                      ClipCase{"NegativeDestination", -1, -2, 3, 3, 0, 0, 0, 0, 2, 1, 1, 2},
                      ClipCase{"PastDestinationEdges", 3, 3, 4, 4, 0, 0, 3, 3, 1, 1, 0, 0},
                      ClipCase{"NegativeSource", 0, 0, 3, 3, -1, -1, 1, 1, 2, 2, 0, 0},
                      ClipCase{"PastSourceEdges", 0, 0, 4, 4, 2, 1, 0, 0, 3, 2, 2, 1},
                      ClipCase{"BothNegative", -1, 0, 4, 2, -1, 0, 0, 0, 3, 2, 0, 0},
                      ClipCase{"WiderThanBoth", -3, -3, 20, 20, -2, -2, 0, 0, 4, 2, 1, 1},
                      ClipCase{"OutsideDestination", 4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0},
                      ClipCase{"OutsideSource", 0, 0, 2, 2, 5, 0, 0, 0, 0, 0, 0, 0},
                      ClipCase{"EmptyRectangle", 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
                      ClipCase{"NegativeSize", 2, 2, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

// --- One surface as source and destination ----------------------------------------------

std::vector<Pixel> rowOf(const Surface& s, int y) {
  return std::vector<Pixel>(s.row(y), s.row(y) + s.width());
}

Surface counting(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set(x, y, Pixel(y * w + x));
  return s;
}

// A plain left-to-right loop would read pixels it had just written and repeat the first two: 0 1 0
// 1 0 1 0 1 8 9.
TEST(SameSurface, OverlappingCopyToTheRightReadsTheOldPixels) {
  Surface s = counting(10, 1);
  bitBlt(s, 2, 0, 6, 1, s, 0, 0, Rop::SrcCopy);
  EXPECT_EQ(rowOf(s, 0), (std::vector<Pixel>{0, 1, 0, 1, 2, 3, 4, 5, 8, 9}));
}

// The mirror case: here a right-to-left loop would go wrong, giving 6 7 6 7 6 7 6 7 8 9. No single
// fixed direction passes both tests.
TEST(SameSurface, OverlappingCopyToTheLeftReadsTheOldPixels) {
  Surface s = counting(10, 1);
  bitBlt(s, 0, 0, 6, 1, s, 2, 0, Rop::SrcCopy);
  EXPECT_EQ(rowOf(s, 0), (std::vector<Pixel>{2, 3, 4, 5, 6, 7, 6, 7, 8, 9}));
}

// Copying rows from the top down, in place, would spread row 0 over the rows below.
TEST(SameSurface, OverlappingCopyDownwardsReadsTheOldRows) {
  Surface s = counting(2, 4);
  bitBlt(s, 0, 1, 2, 3, s, 0, 0, Rop::SrcCopy);
  EXPECT_EQ(rowOf(s, 1), (std::vector<Pixel>{0, 1}));
  EXPECT_EQ(rowOf(s, 2), (std::vector<Pixel>{2, 3}));
  EXPECT_EQ(rowOf(s, 3), (std::vector<Pixel>{4, 5}));
}

TEST(SameSurface, InvertOntoItselfGivesBlack) {
  Surface s = counting(3, 3);
  bitBlt(s, 0, 0, 3, 3, s, 0, 0, Rop::SrcInvert);
  EXPECT_EQ(s, Surface(3, 3, kBlack));
}

// --- Fills and box outlines -------------------------------------------------------------

// Draws a picture of the surface, one character a pixel: '#' for `ink`, '.' otherwise.
std::vector<std::string> sketch(const Surface& s, Pixel ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string r;
    for (int x = 0; x < s.width(); ++x) r += s.at(x, y) == ink ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

TEST(Fill, SetsEveryPixel) {
  Surface s(3, 2, kWhite);
  s.fill(kYellow);
  EXPECT_EQ(s, Surface(3, 2, kYellow));
}

// The rectangle spans x -1..1 and y 1..5; on a 4x3 surface that leaves columns 0..1 of rows 1..2.
TEST(Fill, RectangleIsClipped) {
  Surface s(4, 3);
  s.fillRect(-1, 1, 3, 5, kWhite);
  EXPECT_EQ(sketch(s, kWhite), (std::vector<std::string>{"....", "##..", "##.."}));
}

TEST(DrawBox, OutlineIncludesBothCorners) {
  Surface s(5, 4);
  s.drawBox(1, 0, 3, 2, kWhite);
  EXPECT_EQ(sketch(s, kWhite), (std::vector<std::string>{".###.", ".#.#.", ".###.", "....."}));
}

TEST(DrawBox, CornersInEitherOrder) {
  Surface a(5, 4), b(5, 4);
  a.drawBox(1, 0, 3, 2, kWhite);
  b.drawBox(3, 2, 1, 0, kWhite);
  EXPECT_EQ(a, b);
}

// The edges are clipped one by one; the box is not shrunk to fit. Of the box x -2..2, y 1..5, the
// left and bottom edges are off the surface, so the top edge shows in columns 0..2 and the right
// edge at x 2, with no closing line.
TEST(DrawBox, PartlyOutsideIsClipped) {
  Surface s(4, 3);
  s.drawBox(-2, 1, 2, 5, kWhite);
  EXPECT_EQ(sketch(s, kWhite), (std::vector<std::string>{"....", "###.", "..#."}));
}

TEST(DrawBox, SinglePixel) {
  Surface s(3, 3);
  s.drawBox(1, 1, 1, 1, kWhite);
  EXPECT_EQ(sketch(s, kWhite), (std::vector<std::string>{"...", ".#.", "..."}));
}

// A negative width leaves no pixels and brings the height to 0 as well, so loops up to height() do
// not run.
TEST(SurfaceSize, NoPixelsMeansEmpty) {
  EXPECT_TRUE(Surface().empty());
  EXPECT_TRUE(Surface(0, 5).empty());
  EXPECT_TRUE(Surface(-3, 5).empty());
  EXPECT_EQ(Surface(-3, 5).height(), 0);
  EXPECT_FALSE(Surface(1, 1).empty());
}

}  // namespace
}  // namespace plat
