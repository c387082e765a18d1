// The pictures laid over the game: the collapse banner with its mask, the score stick and
// the six button pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "asset_files.h"

namespace asset_test {
namespace {

constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF;

// Weights of 3, 6 and 1 over 10 keep the result within 0 to 255; pure blue comes out as 255 / 10 =
// 25.
int luminance(std::uint32_t c) {
  return (red(c) * 3 + green(c) * 6 + blue(c)) / 10;
}

// ---- collapse banner ----

class Banner : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies can index pixels without
  // checking the size again. The height of 222 is two halves of 111 rows, picture above and mask
  // below.
  void SetUp() override {
    banner = loadPicture("banner.png");
    ASSERT_EQ(banner.width, 451);
    ASSERT_EQ(banner.height, 222);
  }
  std::uint32_t picture(int x, int y) const { return banner.at(x, y); }
  std::uint32_t mask(int x, int y) const { return banner.at(x, 111 + y); }

  Image banner;
};

TEST_F(Banner, MaskIsBlackExactlyWhereThePictureIsNotWhite) {
  for (int y = 0; y < 111; ++y) {
    for (int x = 0; x < 451; ++x) {
      ASSERT_EQ(mask(x, y), picture(x, y) == kWhite ? kWhite : kBlack) << x << "," << y;
    }
  }
}

TEST_F(Banner, LettersStayWithinRows0To100) {
  for (int y = 101; y < 111; ++y) {
    for (int x = 0; x < 451; ++x) ASSERT_EQ(picture(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(Banner, LettersAreLightBlueShadedWithBlueAndDarkBlue) {
  // The set gathers each colour once, white included; the comparison with white adds 1 to
  // letterPixels for each letter pixel.
  std::set<std::uint32_t> colours;
  int letterPixels = 0;
  for (int y = 0; y < 111; ++y) {
    for (int x = 0; x < 451; ++x) {
      colours.insert(picture(x, y));
      letterPixels += picture(x, y) != kWhite;
    }
  }
  EXPECT_TRUE(colours.count(rgb(0, 204, 255)));
  EXPECT_TRUE(colours.count(rgb(0, 0, 255)));
  EXPECT_TRUE(colours.count(rgb(0, 0, 153)));
  // The limit is a fifth of the 101 rows that letters may use: 45551 / 5 = 9110 pixels.
  EXPECT_GE(letterPixels, 451 * 101 / 5) << "large letters";
}

// The game lays the banner on the window with an erase of the mask (mask AND NOT window)
// and an invert of the picture (picture XOR window): the window must keep its own pixels
// around the letters and show the picture's inside them.
TEST_F(Banner, EraseThenInvertShowsTheLettersAndLeavesTheRestAlone) {
  for (int y = 0; y < 111; ++y) {
    for (int x = 0; x < 451; ++x) {
      // The made-up window colour changes from pixel to pixel, so a banner pixel that merely suits
      // one background is still caught.
      const std::uint32_t under = rgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF);
      // Around the letters the mask is white, which leaves NOT under, and the XOR with the white
      // picture turns that back into under. Inside them the mask is black, which leaves 0, and the
      // XOR yields the picture's own colour.
      std::uint32_t shown = (mask(x, y) & ~under) & 0xFFFFFF;
      shown = (picture(x, y) ^ shown) & 0xFFFFFF;
      const bool letter = picture(x, y) != kWhite;
      ASSERT_EQ(shown, letter ? picture(x, y) : under) << x << "," << y;
    }
  }
}

// ---- score stick ----

TEST(ScoreStick, IsAWhiteBarWithRoundedEndsAndARedMark) {
  Image stick = loadPicture("score_stick.png");
  ASSERT_EQ(stick.width, 48);
  ASSERT_EQ(stick.height, 6);
  for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 5}, {47, 5}}) {
    EXPECT_EQ(stick.at(x, y), kBlack) << "rounded end at " << x << "," << y;
  }
  // These columns keep clear of 20 to 27, where the red mark is looked for next.
  for (int x : {6, 12, 18, 30, 36, 41}) {
    EXPECT_EQ(stick.at(x, 2), kWhite) << x;
    EXPECT_EQ(stick.at(x, 3), kWhite) << x;
  }
  int redMark = 0;
  for (int y = 0; y < 6; ++y) {
    for (int x = 20; x < 28; ++x) {
      std::uint32_t c = stick.at(x, y);
      redMark += red(c) > 180 && green(c) < 60 && blue(c) < 60;
    }
  }
  // The searched window has 8 x 6 = 48 pixels, so the mark may fill at most half of it.
  EXPECT_GE(redMark, 6);
  EXPECT_LE(redMark, 24) << "a small mark";
}

// ---- buttons ----

enum class Ground { Brown, Green, PaleBlue };
enum class Letters { PalePink, PaleBlue, SlateBlueOutlinedBlack };

// The expected look of one file: ground picks the test on the mean colour, letters the test on
// single pixels.
struct ButtonCase {
  const char* file;
  Ground ground;
  Letters letters;
};

class ButtonPicture : public ::testing::TestWithParam<ButtonCase> {};

// One pass gathers the channel sums, the letter pixels and the distinct colours. The ground is
// then judged by the mean over the whole picture, letters included, so its limits are loose.
TEST_P(ButtonPicture, IsItsWordInItsColoursOnItsMarble) {
  const ButtonCase& c = GetParam();
  Image b = loadPicture(c.file);
  ASSERT_EQ(b.width, 89);
  ASSERT_EQ(b.height, 37);

  long r = 0, g = 0, bl = 0;
  int letterPixels = 0, outline = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 37; ++y) {
    for (int x = 0; x < 89; ++x) {
      std::uint32_t p = b.at(x, y);
      r += red(p);
      g += green(p);
      bl += blue(p);
      colours.insert(p);
      switch (c.letters) {
        case Letters::PalePink:
          // The upper limit on green keeps white and near-white pixels from counting as pink.
          letterPixels += red(p) > 235 && green(p) > 180 && green(p) < 225 && blue(p) > 195;
          break;
        case Letters::PaleBlue:
          // Here the upper limit on red does that work: white has red 255 and is left out.
          letterPixels += blue(p) > 240 && green(p) > 215 && red(p) > 180 && red(p) < 225;
          break;
        case Letters::SlateBlueOutlinedBlack:
          // A pixel of (80, 90, 150) counts: blue leads red by 70 and the luminance is (240 + 540
          // + 150) / 10 = 93.
          letterPixels +=
              blue(p) > red(p) + 50 && blue(p) > 120 && blue(p) < 190 && luminance(p) < 120;
          outline += luminance(p) < 25;
          break;
      }
    }
  }
  // 89 x 37 gives 3293 pixels; the divisions below drop the fraction, so the means are whole
  // numbers.
  const long n = 89 * 37;
  r /= n;
  g /= n;
  bl /= n;
  switch (c.ground) {
    case Ground::Brown:
      EXPECT_TRUE(r > g && g > bl && r > 90) << r << " " << g << " " << bl;
      break;
    case Ground::Green:
      EXPECT_TRUE(g > r + 20 && g > bl) << r << " " << g << " " << bl;
      break;
    case Ground::PaleBlue:
      EXPECT_TRUE(bl > r && bl > 170 && (r + g + bl) / 3 > 150) << r << " " << g << " " << bl;
      break;
  }
  EXPECT_GE(letterPixels, 120) << "the word";
  // Only the outlined style adds to this count; for the other two it stays 0.
  if (c.letters == Letters::SlateBlueOutlinedBlack) {
    EXPECT_GE(outline, 60) << "outlined";
  }
  EXPECT_GE(colours.size(), 80u) << "marbled, not flat";
}

// Each row becomes a test of its own, so one bad picture does not hide the results of the others.
INSTANTIATE_TEST_SUITE_P(
    SixButtons, ButtonPicture,
    ::testing::Values(
        ButtonCase{"button_start.png", Ground::Brown, Letters::PalePink},
        ButtonCase{"button_help.png", Ground::Brown, Letters::PalePink},
        ButtonCase{"button_rank.png", Ground::Brown, Letters::PalePink},
        ButtonCase{"button_end.png", Ground::Green, Letters::PaleBlue},
        ButtonCase{"button_next.png", Ground::PaleBlue, Letters::SlateBlueOutlinedBlack},
        ButtonCase{"button_rules_end.png", Ground::PaleBlue, Letters::SlateBlueOutlinedBlack}));

TEST(ButtonPictures, AreAllDifferent) {
  const char* files[] = {"button_start.png", "button_help.png", "button_rank.png",
                         "button_end.png",   "button_next.png", "button_rules_end.png"};
  // Starting b at a + 1 takes each of the 15 pairs once and never compares a file with itself. One
  // differing pixel is enough to pass.
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      EXPECT_NE(loadPicture(files[a]).rgb, loadPicture(files[b]).rgb)
          << files[a] << " " << files[b];
    }
  }
}

}  // namespace
}  // namespace asset_test
