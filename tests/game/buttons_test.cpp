// The side buttons: START and RANK by phase, and the pressed look of the image buttons.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using ButtonsTest = GameTest;

bool framed(const plat::Surface& face) {
  for (int d = 0; d < 3; ++d) {
    if (face.at(d, 18) != plat::kBlack || face.at(44, d) != plat::kBlack) return false;
  }
  return face.at(87, 18) == plat::kBlack && face.at(88, 18) == plat::kBlack &&
         face.at(44, 35) == plat::kBlack && face.at(44, 36) == plat::kBlack;
}

struct Button {
  const char* name;
  plat::PictureBox Form1::*box;
};

TEST_F(ButtonsTest, PressDrawsTheFrameAndReleaseRestoresTheFace) {
  startUp();
  const Button buttons[] = {{"START", &Form1::Picture9},
                            {"HELP", &Form1::Picture10},
                            {"RANK", &Form1::Picture11},
                            {"END", &Form1::Picture12}};
  for (const Button& b : buttons) {
    plat::PictureBox& box = (*form).*(b.box);
    const plat::Surface face = box.surface();
    EXPECT_FALSE(framed(face)) << b.name;
    int x = 0, y = 0;
    box.insideOrigin(x, y);
    hb->press(form->window, x + 40, y + 18);
    app->doEvents();
    EXPECT_TRUE(framed(box.surface())) << b.name;
    EXPECT_EQ(box.surface().at(3, 18), face.at(3, 18)) << b.name;  // three pixels, no more
    // Released off the button: the face comes back and no click follows.
    hb->release(form->window, 300, 300);
    app->doEvents();
    EXPECT_EQ(box.surface(), face) << b.name;
    EXPECT_EQ(form->jotai, taiki) << b.name;
    EXPECT_EQ(form->Picture15.left(), 864) << b.name;
  }
}

TEST_F(ButtonsTest, StartHasNoLookAndNoEffectDuringPlay) {
  startGame();
  pressCell(0);  // a first pick held: nothing rests on the cap
  // Time passes first, so that a deal now would come out differently.
  app->runFor(350);
  const auto dealt = form->hai;
  const std::int16_t score = form->tokuten;
  const auto music = hb->mciCommands();
  const plat::Surface face = form->Picture9.surface();
  int x = 0, y = 0;
  form->Picture9.insideOrigin(x, y);
  hb->press(form->window, x + 40, y + 18);
  app->doEvents();
  EXPECT_EQ(form->Picture9.surface(), face);
  hb->release(form->window, x + 40, y + 18);
  app->doEvents();
  EXPECT_EQ(form->hai, dealt);
  EXPECT_EQ(form->tokuten, score);
  EXPECT_EQ(hb->mciCommands(), music);
  EXPECT_EQ(form->ikkaime, 1);
  EXPECT_EQ(form->nokori, 135);
  EXPECT_EQ(form->jotai, purei);
}

TEST_F(ButtonsTest, RankFromIdleAndOkBack) {
  startUp();
  clickControl(form->Picture11);
  EXPECT_EQ(form->jotai, ranku);
  EXPECT_EQ(form->Picture15.left(), 0);
  EXPECT_EQ(form->Picture15.top(), 0);
  EXPECT_TRUE(hb->mciCommands().empty());
  // The ranking screen covers the side panel: START cannot be reached.
  clickControl(form->Picture9);
  EXPECT_EQ(form->jotai, ranku);
  clickControl(form->Picture15, 742, 503);
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->Picture15.left(), 856);
  EXPECT_EQ(form->Picture15.top(), 0);
}

}  // namespace
