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

// A side button held down when the score runs out: the collapse and its question hold the
// input, and the release comes during the collapse, during the question or after the
// restart. It ends the press: the button shows the face it had (START showed no frame in
// play, so it keeps its own face, never the press buffer's), and no click follows.
enum class ReleaseComes { DuringTheCollapse, DuringTheQuestion, AfterTheRestart };

struct HeldCase {
  const char* name;
  plat::PictureBox Form1::*box;
  bool framedWhileHeld;
  ReleaseComes when;
};

class HeldThroughACollapseTest : public GameTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldThroughACollapseTest, TheReleaseRestoresTheFaceAndClicksNothing) {
  const HeldCase& c = GetParam();
  startGame();
  // The press buffer holds HELP's face from a press released off the button.
  int hx = 0, hy = 0;
  form->Picture10.insideOrigin(hx, hy);
  hb->press(form->window, hx + 40, hy + 18);
  hb->release(form->window, 300, 300);
  app->doEvents();

  plat::PictureBox& box = (*form).*(c.box);
  const plat::Surface face = box.surface();
  int x = 0, y = 0;
  box.insideOrigin(x, y);
  hb->press(form->window, x + 40, y + 18);
  app->doEvents();
  EXPECT_EQ(framed(box.surface()), c.framedWhileHeld);

  plat::InputEvent release;
  release.kind = plat::InputEvent::Kind::MouseUp;
  release.window = form->window.hostId();
  release.x = x + 40;
  release.y = y + 18;
  release.button = 1;
  form->tokuten = 1;  // the next tick collapses the pile
  bool queued = false;
  form->Timer1.onTimer = [&] {
    if (c.when == ReleaseComes::DuringTheCollapse && !queued) hb->inject(release);
    queued = true;
    form->Timer1_Timer();
  };
  if (c.when == ReleaseComes::DuringTheQuestion) {
    hb->queueAnswer(plat::kAnswerYes, 200, {release});
  } else {
    hb->queueAnswer(plat::kAnswerYes);
  }
  app->runFor(150);
  ASSERT_EQ(hb->questions().size(), 1u);
  ASSERT_EQ(form->jotai, taiki);
  if (c.when == ReleaseComes::AfterTheRestart) hb->inject(release);
  app->doEvents();

  EXPECT_TRUE(box.surface() == face) << "the face after the release";
  EXPECT_EQ(form->jotai, taiki);           // START did not start a game
  EXPECT_EQ(form->Picture15.left(), 864);  // RANK did not show the ranking
  // The press is over: the next click acts.
  clickControl(form->Picture11);
  EXPECT_EQ(form->jotai, ranku);
}

INSTANTIATE_TEST_SUITE_P(
    SideButtons, HeldThroughACollapseTest,
    ::testing::Values(HeldCase{"RankReleasedDuringTheCollapse", &Form1::Picture11, true,
                               ReleaseComes::DuringTheCollapse},
                      HeldCase{"RankReleasedDuringTheQuestion", &Form1::Picture11, true,
                               ReleaseComes::DuringTheQuestion},
                      HeldCase{"RankReleasedAfterTheRestart", &Form1::Picture11, true,
                               ReleaseComes::AfterTheRestart},
                      HeldCase{"StartReleasedDuringTheQuestion", &Form1::Picture9, false,
                               ReleaseComes::DuringTheQuestion},
                      HeldCase{"StartReleasedAfterTheRestart", &Form1::Picture9, false,
                               ReleaseComes::AfterTheRestart}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
