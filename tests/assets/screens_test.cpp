// The large pictures: the board with its side panel, the ranking screen, the splash picture
// and the window icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "asset_files.h"

namespace asset_test {
namespace {

constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF;

// Red, green and blue weigh 3, 6 and 1 parts in 10, so greys keep their value: (192, 192, 192)
// gives 192.
int luminance(std::uint32_t c) {
  return (red(c) * 3 + green(c) * 6 + blue(c)) / 10;
}

// Both ends belong to the region, so x0 = x1 = 787 is a line one pixel wide.
struct Region {
  const char* name;
  int x0, x1, y0, y1;  // inclusive
  std::uint32_t colour;
};

// Reports the position of the first wrong pixel only, then keeps counting, so a misplaced region
// gives one location and a total instead of thousands of messages.
void expectRegion(const Image& image, const Region& r) {
  int wrong = 0;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      // The increment runs only when the colours differ, because && skips it otherwise.
      if (image.at(x, y) != r.colour && wrong++ == 0) {
        ADD_FAILURE() << r.name << ": pixel (" << x << ", " << y << ") is " << std::hex
                      << image.at(x, y) << " not " << r.colour;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << r.name;
}

// ---- board ----

TEST(BoardPicture, HasItsSize) {
  Image board = loadPicture("board.png");
  EXPECT_EQ(board.width, 790);
  EXPECT_EQ(board.height, 545);
}

// The side panel's raised frame: the white and light grey lines stop where the grey shadow
// lines of the right and bottom edges run through the corners.
TEST(BoardPicture, RegionsAndPanelFrameAreExact) {
  Image board = loadPicture("board.png");
  ASSERT_EQ(board.width, 790);
  const std::uint32_t lightGrey = rgb(192, 192, 192), grey = rgb(128, 128, 128);
  // The lines must not claim each other's corners, since each region is checked in full: the top
  // highlight ends at column 786 because column 787 is grey from row 1 down. The marble inside,
  // columns 648 to 786 and rows 4 to 541, is left to the next test.
  const Region regions[] = {
      {"board area", 0, 644, 0, 544, kBlack},
      {"right of the panel", 788, 789, 0, 544, kBlack},
      {"above the panel", 645, 789, 0, 0, kBlack},
      {"below the panel", 645, 789, 543, 544, kBlack},
      {"top highlight", 645, 786, 1, 2, kWhite},
      {"left highlight", 645, 646, 1, 541, kWhite},
      {"top inner line", 647, 786, 3, 3, lightGrey},
      {"left inner line", 647, 647, 3, 541, lightGrey},
      {"right edge", 787, 787, 1, 542, grey},
      {"bottom edge", 645, 787, 542, 542, grey},
  };
  for (const Region& r : regions) expectRegion(board, r);
}

TEST(BoardPicture, PanelInsideIsALightGreyMarble) {
  Image board = loadPicture("board.png");
  ASSERT_EQ(board.width, 790);
  std::set<std::uint32_t> colours;
  double sum = 0, sumSquares = 0;
  int n = 0;
  for (int y = 4; y <= 541; ++y) {
    for (int x = 648; x <= 786; ++x) {
      std::uint32_t c = board.at(x, y);
      // The gap between the strongest and weakest channel measures how far a pixel is from grey:
      // (200, 196, 190) gives 10 and passes.
      int spread = std::max({red(c), green(c), blue(c)}) - std::min({red(c), green(c), blue(c)});
      ASSERT_LE(spread, 16) << "not grey at " << x << "," << y;
      ASSERT_GE(luminance(c), 110) << "too dark at " << x << "," << y;
      ASSERT_LT(luminance(c), 250) << "too light at " << x << "," << y;
      colours.insert(c);
      sum += luminance(c);
      // The sum is kept in double because 74782 pixels of up to 249 squared can pass four billion,
      // more than a 32-bit int holds.
      sumSquares += double(luminance(c)) * luminance(c);
      ++n;
    }
  }
  const double mean = sum / n;
  EXPECT_GE(mean, 180) << "light on the whole";
  // The standard deviation is the root of the mean square less the squared mean. Half the pixels
  // at 200 and half at 210 give 42050 - 42025 = 25, so 5, which passes.
  EXPECT_GE(std::sqrt(sumSquares / n - mean * mean), 4) << "a texture, not a flat fill";
  EXPECT_GE(colours.size(), 40u);
}

// ---- ranking screen ----

constexpr Region kHeading{"heading", 149, 607, 25, 90, 0};
// Like the heading, this is used only as a box; its colour of 0 is never compared.
constexpr Region kOkButton{"OK button", 550, 741, 457, 502, 0};

bool inside(const Region& r, int x, int y) {
  return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

TEST(RankingPicture, HasItsSize) {
  Image screen = loadPicture("ranking.png");
  EXPECT_EQ(screen.width, 793);
  EXPECT_EQ(screen.height, 545);
}

TEST(RankingPicture, IsBlackOutsideTheHeadingAndTheButton) {
  Image screen = loadPicture("ranking.png");
  ASSERT_EQ(screen.width, 793);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // The two boxes are skipped here because tests of their own look inside them.
      if (inside(kHeading, x, y) || inside(kOkButton, x, y)) continue;
      ASSERT_EQ(screen.at(x, y), kBlack) << x << "," << y;
    }
  }
  // The labels are drawn over these at run time, on black.
  expectRegion(screen, {"ranking rows", 40, 370, 128, 513, kBlack});
  expectRegion(screen, {"name entry", 488, 737, 400, 428, kBlack});
}

TEST(RankingPicture, OkButtonHasARaisedFrameAroundACloudyBlueGreyFace) {
  Image screen = loadPicture("ranking.png");
  ASSERT_EQ(screen.width, 793);
  // The white lines stop one pixel short of the far corners, which belong to the black bottom and
  // right lines; the grey pair inside repeats the pattern one pixel further in.
  const Region frame[] = {
      {"outer top", 550, 740, 457, 457, kWhite},
      {"outer left", 550, 550, 457, 501, kWhite},
      {"inner top", 551, 739, 458, 458, rgb(192, 192, 192)},
      {"inner left", 551, 551, 458, 500, rgb(192, 192, 192)},
      {"inner bottom", 551, 740, 501, 501, rgb(128, 128, 128)},
      {"inner right", 740, 740, 458, 501, rgb(128, 128, 128)},
      {"outer bottom", 550, 741, 502, 502, kBlack},
      {"outer right", 741, 741, 457, 502, kBlack},
  };
  for (const Region& r : frame) expectRegion(screen, r);

  int blueGrey = 0, dark = 0, total = 0;
  std::set<std::uint32_t> colours;
  for (int y = 459; y <= 500; ++y) {
    for (int x = 552; x <= 739; ++x) {
      std::uint32_t c = screen.at(x, y);
      // The luminance limits leave out the dark letters and near-white spots, so only the face
      // itself counts as blue-grey.
      blueGrey += blue(c) > red(c) + 10 && luminance(c) > 80 && luminance(c) < 235;
      dark += luminance(c) < 60;
      colours.insert(c);
      ++total;
    }
  }
  // The face is 188 x 42 = 7896 pixels, of which at least 5527 must be blue-grey; the rest leaves
  // room for the letters.
  EXPECT_GE(blueGrey, total * 7 / 10);
  EXPECT_GE(dark, 150) << "the letters O K";
  EXPECT_GE(colours.size(), 60u) << "cloudy, not flat";
}

TEST(RankingPicture, HeadingIsLightLettersAcrossItsBox) {
  Image screen = loadPicture("ranking.png");
  ASSERT_EQ(screen.width, 793);
  // The extremes start on the wrong sides, so a heading without a light pixel fails the span
  // checks too: leftmost would stay 793.
  int light = 0, leftmost = 793, rightmost = 0;
  for (int y = kHeading.y0; y <= kHeading.y1; ++y) {
    for (int x = kHeading.x0; x <= kHeading.x1; ++x) {
      if (luminance(screen.at(x, y)) < 180) continue;
      ++light;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_GE(light, 3000);
  EXPECT_LE(leftmost, 170) << "widely spaced: the word spans the box";
  EXPECT_GE(rightmost, 585);
}

// ---- splash and icon ----

TEST(SplashPicture, IsTheTitleOverDarkGreen) {
  Image splash = loadPicture("splash.png");
  ASSERT_EQ(splash.width, 359);
  ASSERT_EQ(splash.height, 205);
  int greenish = 0, ground = 0;
  // The band is 335 x 18 = 6030 pixels, and 5427 of them must be a fairly dark colour with green
  // strongest.
  for (int y = 12; y < 30; ++y) {
    for (int x = 12; x < 347; ++x) {
      std::uint32_t c = splash.at(x, y);
      greenish += green(c) > red(c) && green(c) > blue(c) && luminance(c) < 130;
      ++ground;
    }
  }
  EXPECT_GE(greenish, ground * 9 / 10) << "the band above the title";
  int bright = 0;
  for (int y = 60; y < 150; ++y) {
    for (int x = 40; x < 320; ++x) bright += luminance(splash.at(x, y)) > 170;
  }
  EXPECT_GE(bright, 3000) << "the title";
}

// The game shows the icon without its alpha, clear parts black, and takes pure black for
// see-through: so nothing half clear, and no opaque pure black.
TEST(IconPicture, IsATileWithAHardEdge) {
  Image icon = loadPicture("icon.png");
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  int clear = 0, opaque = 0, redInk = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint8_t a = icon.alphaAt(x, y);
      // This must hold before the count below, which takes any alpha other than 0 as opaque.
      ASSERT_TRUE(a == 0 || a == 255) << x << "," << y;
      (a == 0 ? clear : opaque)++;
      std::uint32_t c = icon.at(x, y);
      ASSERT_FALSE(a == 255 && c == 0) << x << "," << y;
      // Clear pixels are left out, as they may carry a colour that is not part of the visible
      // tile.
      redInk += a == 255 && red(c) > 150 && green(c) < 90 && blue(c) < 90;
    }
  }
  EXPECT_GT(clear, 0);
  // At least 512 of the 1024 pixels must be opaque.
  EXPECT_GE(opaque, 32 * 32 / 2);
  EXPECT_GE(redInk, 30) << "蓮 on the tile";
}

}  // namespace
}  // namespace asset_test
