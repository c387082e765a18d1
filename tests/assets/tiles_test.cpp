// The two tile sheets: the cell grid, the frame every tile shares, the empty and back cells,
// the sideways sheet as the upright one turned, and faces that tell the 34 kinds apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "asset_files.h"

namespace asset_test {
namespace {

constexpr int kCellW = 39, kCellH = 52;
constexpr int kEmptyCell = 34, kBackCell = 35;
constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF;
constexpr std::uint32_t kInnerShadow = rgb(212, 208, 200);
constexpr std::uint32_t kOuterShadow = rgb(128, 128, 128);
constexpr std::uint32_t kOrange = rgb(255, 128, 64);

// Where the frame of a 39 x 52 upright cell puts each pixel.
enum class Part { Outline, Highlight, InnerShadow, OuterShadow, Face };

Part framePart(int x, int y) {
  if (y == 0 || y == 51 || x == 0 || x == 38) return Part::Outline;
  if ((y == 1 && x >= 1 && x <= 36) || (x == 1 && y >= 1 && y <= 49)) return Part::Highlight;
  if ((x == 36 && y >= 2 && y <= 49) || (y == 49 && x >= 2 && x <= 36)) {
    return Part::InnerShadow;
  }
  if ((x == 37 && y >= 1 && y <= 50) || (y == 50 && x >= 1 && x <= 37)) {
    return Part::OuterShadow;
  }
  return Part::Face;
}

std::uint32_t frameColour(Part p) {
  switch (p) {
    case Part::Outline:
      return kBlack;
    case Part::Highlight:
      return kWhite;
    case Part::InnerShadow:
      return kInnerShadow;
    default:
      return kOuterShadow;
  }
}

class TileSheets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    upright = new Image(loadPicture("tiles_upright.png"));
    sideways = new Image(loadPicture("tiles_sideways.png"));
  }
  static void TearDownTestSuite() {
    delete upright;
    delete sideways;
  }

  // Upright cell c's pixel (x, y).
  static std::uint32_t cell(int c, int x, int y) {
    return upright->at(kCellW * (c % 9) + x, kCellH * (c / 9) + y);
  }
  // Face pixel (x, y) of kind k, with (0, 0) at the face's top left (cell pixel (2, 2)).
  static std::uint32_t face(int k, int x, int y) { return cell(k, 2 + x, 2 + y); }

  static Image* upright;
  static Image* sideways;
};
Image* TileSheets::upright = nullptr;
Image* TileSheets::sideways = nullptr;

TEST_F(TileSheets, HaveTheirSizes) {
  EXPECT_EQ(upright->width, 351);
  EXPECT_EQ(upright->height, 214);
  EXPECT_EQ(sideways->width, 214);
  EXPECT_EQ(sideways->height, 351);
}

TEST_F(TileSheets, EveryTileCellHasTheSharedFramePixelForPixel) {
  ASSERT_FALSE(upright->empty());
  for (int c = 0; c < 36; ++c) {
    if (c == kEmptyCell) continue;
    int wrong = 0;
    for (int y = 0; y < kCellH; ++y) {
      for (int x = 0; x < kCellW; ++x) {
        Part p = framePart(x, y);
        if (p == Part::Face) continue;
        if (cell(c, x, y) != frameColour(p) && wrong++ == 0) {
          ADD_FAILURE() << "cell " << c << " pixel (" << x << ", " << y << ") is " << std::hex
                        << cell(c, x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "cell " << c;
  }
}

TEST_F(TileSheets, FrameLeavesTheFaceAt2To35By2To48) {
  int facePixels = 0;
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x) {
      if (framePart(x, y) != Part::Face) continue;
      ++facePixels;
      EXPECT_TRUE(x >= 2 && x <= 35 && y >= 2 && y <= 48) << x << ", " << y;
    }
  }
  EXPECT_EQ(facePixels, 34 * 47);
}

TEST_F(TileSheets, EmptyCellIsSolidBlackWithoutFrame) {
  ASSERT_FALSE(upright->empty());
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x)
      ASSERT_EQ(upright->at(273 + x, 156 + y), kBlack) << x << "," << y;
  }
}

TEST_F(TileSheets, BackCellHasASolidOrangeFace) {
  ASSERT_FALSE(upright->empty());
  for (int y = 2; y <= 48; ++y) {
    for (int x = 2; x <= 35; ++x)
      ASSERT_EQ(upright->at(312 + x, 156 + y), kOrange) << x << "," << y;
  }
}

TEST_F(TileSheets, RowsBelowTheGridAreWhite) {
  ASSERT_FALSE(upright->empty());
  for (int y = 208; y <= 213; ++y) {
    for (int x = 0; x < 351; ++x) ASSERT_EQ(upright->at(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(TileSheets, SidewaysSheetIsTheUprightSheetTurnedCounterClockwise) {
  ASSERT_EQ(sideways->width, upright->height);
  ASSERT_EQ(sideways->height, upright->width);
  for (int y = 0; y < upright->height; ++y) {
    for (int x = 0; x < upright->width; ++x) {
      ASSERT_EQ(sideways->at(y, 350 - x), upright->at(x, y)) << "upright " << x << "," << y;
    }
  }
}

// The picture choice takes kind k from (39 (k mod 9), 52 (k div 9)) upright and from
// (52 (k div 9), 312 - 39 (k mod 9)) sideways: the two must be one tile, turned.
TEST_F(TileSheets, EachCellLiesWhereBothSheetsLookForIt) {
  ASSERT_EQ(sideways->width, 214);
  for (int c = 0; c < 36; ++c) {
    const int ux = 39 * (c % 9), uy = 52 * (c / 9);
    const int sx = 52 * (c / 9), sy = 312 - 39 * (c % 9);
    for (int y = 0; y < kCellH; ++y) {
      for (int x = 0; x < kCellW; ++x) {
        // Turning the sideways cell clockwise brings its pixel (y, 38 - x) to (x, y).
        ASSERT_EQ(upright->at(ux + x, uy + y), sideways->at(sx + y, sy + 38 - x)) << "cell " << c;
      }
    }
  }
  EXPECT_EQ(sideways->at(156 + 20, 39 + 20), kBlack);  // the empty cell
  EXPECT_EQ(sideways->at(156 + 20, 0 + 20), kOrange);  // the back cell
}

TEST_F(TileSheets, FacesStandOnWhite) {
  for (int k = 0; k < 34; ++k) {
    for (auto [x, y] : {std::pair{0, 0}, {33, 0}, {0, 46}, {33, 46}}) {
      EXPECT_EQ(face(k, x, y), kWhite) << "kind " << k << " corner " << x << "," << y;
    }
  }
  for (int y = 0; y < 47; ++y) {
    for (int x = 0; x < 34; ++x) ASSERT_EQ(face(31, x, y), kWhite) << "White is blank";
  }
}

TEST_F(TileSheets, NoTwoFacesLookAlike) {
  for (int a = 0; a < 34; ++a) {
    for (int b = a + 1; b < 34; ++b) {
      int differing = 0;
      for (int y = 0; y < 47; ++y) {
        for (int x = 0; x < 34; ++x) differing += face(a, x, y) != face(b, x, y);
      }
      // A glance must tell them apart: far more than a few stray pixels.
      EXPECT_GE(differing, 60) << "kinds " << a << " and " << b;
    }
  }
}

// The ink a face is drawn in, by colour family.
struct Ink {
  int black = 0, red = 0, green = 0, blue = 0;
};

Ink inkOf(const std::function<std::uint32_t(int, int)>& pixel, int top, int bottom) {
  Ink ink;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < 34; ++x) {
      std::uint32_t c = pixel(x, y);
      int r = red(c), g = green(c), b = blue(c);
      if (std::max({r, g, b}) < 80 && std::max({r, g, b}) - std::min({r, g, b}) < 30) ++ink.black;
      if (r > 150 && g < 90 && b < 90) ++ink.red;
      if (g > r + 60 && g > b + 30) ++ink.green;
      if (b > r + 60 && b > g + 60) ++ink.blue;
    }
  }
  return ink;
}

TEST_F(TileSheets, FacesAreDrawnInTheirKindsColours) {
  auto of = [](int k, int top, int bottom) {
    return inkOf([k](int x, int y) { return face(k, x, y); }, top, bottom);
  };
  for (int k = 0; k < 9; ++k) {
    // The numeral in black above, 萬 in red below.
    Ink numeral = of(k, 0, 20), character = of(k, 22, 47);
    EXPECT_GE(numeral.black, 8) << "kind " << k;
    EXPECT_EQ(numeral.red, 0) << "kind " << k;
    EXPECT_GE(character.red, 60) << "kind " << k;
    EXPECT_EQ(character.black, 0) << "kind " << k;
  }
  for (int k = 9; k < 27; ++k) {
    Ink i = of(k, 0, 47);
    EXPECT_GE(i.red + i.green + i.blue, 60) << "kind " << k;
  }
  for (int k = 27; k < 31; ++k) {
    Ink wind = of(k, 0, 47);
    EXPECT_GE(wind.black, 60) << "kind " << k;
    EXPECT_EQ(wind.red + wind.green + wind.blue, 0) << "kind " << k;
  }
  Ink hatsu = of(32, 0, 47), chun = of(33, 0, 47);
  EXPECT_GE(hatsu.green, 60);
  EXPECT_EQ(hatsu.red + hatsu.black, 0);
  EXPECT_GE(chun.red, 60);
  EXPECT_EQ(chun.green + chun.black, 0);
}

}  // namespace
}  // namespace asset_test
