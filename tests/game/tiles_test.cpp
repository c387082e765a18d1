// The picture choice in the two tile sheets.
#include <gtest/gtest.h>

#include "pile/sheets.h"
#include "tests/game/game_fixture.h"

namespace {

using TilesTest = GameTest;

struct Choice {
  int code;
  int tateX, tateY, yokoX, yokoY;
};

TEST_F(TilesTest, TateAndYokoPlaces) {
  const Choice cases[] = {
      {0, 0, 0, 0, 312},       {8, 312, 0, 0, 0},        {9, 0, 52, 52, 312},
      {17, 312, 52, 52, 0},    {18, 0, 104, 104, 312},   {26, 312, 104, 104, 0},
      {27, 0, 156, 156, 312},  {33, 234, 156, 156, 78},  {fuse, 312, 156, 156, 0},
      {kara, 312, 156, 156, 0}, {34, 312, 156, 156, 0},  {-1, 312, 156, 156, 0},
  };
  for (const Choice& c : cases) {
    form->hai[7] = std::int16_t(c.code);
    form->idx = 7;
    form->tate();
    EXPECT_EQ(form->sx, c.tateX) << c.code;
    EXPECT_EQ(form->sy, c.tateY) << c.code;
    form->yoko();
    EXPECT_EQ(form->sx, c.yokoX) << c.code;
    EXPECT_EQ(form->sy, c.yokoY) << c.code;
  }
}

TEST_F(TilesTest, AnIndexOutsideThePileChoosesNothing) {
  for (const int idx : {-1, 137, 1000, -32768}) {
    form->idx = std::int16_t(idx);
    for (void (Form1::*choice)() : {&Form1::tate, &Form1::yoko}) {
      form->sx = 1;
      form->sy = 2;
      ((*form).*choice)();
      EXPECT_EQ(form->sx, 1) << idx;
      EXPECT_EQ(form->sy, 2) << idx;
    }
  }
}

TEST_F(TilesTest, ThePresets) {
  const std::pair<void (Form1::*)(), sheets::Cell> presets[] = {
      {&Form1::tateni, {273, 156}},
      {&Form1::yokoni, {156, 39}},
      {&Form1::tatesan, {312, 156}},
      {&Form1::yokosan, {156, 0}},
  };
  for (const auto& [preset, cell] : presets) {
    ((*form).*preset)();
    EXPECT_EQ(form->sx, cell.x);
    EXPECT_EQ(form->sy, cell.y);
  }
}

// For every kind, and for the back, the upright picture at tate's place is the sideways
// picture at yoko's place turned a quarter to the right.
TEST_F(TilesTest, UprightPictureIsTheSidewaysOneTurnedBack) {
  const plat::Surface& up = form->Picture1.surface();
  const plat::Surface& side = form->Picture17.surface();
  ASSERT_EQ(up.width(), 351);
  ASSERT_EQ(side.width(), 214);
  for (int code = 0; code <= 34; ++code) {
    form->hai[0] = std::int16_t(code == 34 ? fuse : code);
    form->idx = 0;
    form->tate();
    const int ux = form->sx, uy = form->sy;
    form->yoko();
    const int yx = form->sx, yy = form->sy;
    for (int y = 0; y < 52; ++y) {
      for (int x = 0; x < 39; ++x) {
        // Turning the 52 x 39 sideways picture clockwise puts its pixel (y, 38 - x) at (x, y).
        ASSERT_EQ(up.at(ux + x, uy + y), side.at(yx + y, yy + 38 - x)) << code;
      }
    }
  }
}

}  // namespace
