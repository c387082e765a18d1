// The collapse: sound, silence, the banner over the pile, the pause, "out.mid", the retry.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using plat::kAnswerNo;
using plat::kAnswerYes;
using plat::headless::ProgramEnded;
using CollapseTest = GameTest;

plat::InputEvent closeRequest(const plat::TopWindow& w) {
  plat::InputEvent ev;
  ev.kind = plat::InputEvent::Kind::CloseRequest;
  ev.window = w.hostId();
  return ev;
}

TEST_F(CollapseTest, TheBannerStandsOverThePileWithItsWhiteTransparent) {
  startGame();
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  const plat::Surface before = screen();
  const plat::Surface& banner = form->Picture16.surface();
  // Look at the window while the question waits.
  plat::Surface during;
  hb->queueAnswer(kAnswerNo, 150);
  form->Timer2.onTimer = [&] { during = screen(); };
  EXPECT_THROW(pressCell(1), ProgramEnded);
  ASSERT_FALSE(during.empty());
  int letters = 0;
  for (int y = 0; y < 111; ++y) {
    for (int x = 0; x < 451; ++x) {
      const bool white = banner.at(x, y) == plat::kWhite;
      const plat::Pixel expected = white ? before.at(110 + x, 220 + y) : banner.at(x, y);
      ASSERT_EQ(during.at(110 + x, 220 + y), expected) << x << ", " << y;
      letters += !white;
    }
  }
  EXPECT_GT(letters, 1000);
  // Outside the banner nothing changed: the pressed tile is drawn as before.
  EXPECT_EQ(during.at(109, 219), before.at(109, 219));
  EXPECT_EQ(during.at(20, 60), before.at(20, 60));
}

TEST_F(CollapseTest, SoundSilenceThePauseOutMidAndNo) {
  startGame();
  const std::string ranking = readFile("deta/score.ren");
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  hb->clearMciLog();
  std::int64_t askedAt = 0;
  const std::int64_t pressedAt = hb->nowMs();
  hb->queueAnswer(kAnswerNo, 350);
  form->Timer2.onTimer = [&] {
    if (askedAt == 0) askedAt = hb->nowMs();
    form->Timer2_Timer();
  };
  EXPECT_THROW(pressCell(1), ProgramEnded);
  EXPECT_EQ(soundsPlayed("a.wav"), 1);
  const auto log = hb->mciCommands();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "stop bgm");
  EXPECT_EQ(log[1], "close bgm");
  EXPECT_EQ(log[2], "open \"out.mid\" alias bgm");
  EXPECT_EQ(log[3], "play bgm");
  for (std::size_t i = 4; i < log.size(); ++i) EXPECT_EQ(log[i], "status bgm mode");
  // The music loop ticks while the question waits, after the two-second pause.
  EXPECT_GE(askedAt - pressedAt, 2000);
  EXPECT_EQ(readFile("deta/score.ren"), ranking);
  EXPECT_EQ(readFile("deta/ura.ren"), "\"locked\"\r\n");
}

TEST_F(CollapseTest, YesRestartsToIdleWithTheStartingScore) {
  startGame();
  app->runFor(1000);
  EXPECT_LT(form->tokuten, 2000);
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  hb->clearMciLog();
  hb->queueAnswer(kAnswerYes);
  pressCell(1);
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->tokuten, 2000);
  EXPECT_FALSE(form->Timer1.enabled());
  EXPECT_FALSE(form->Timer2.enabled());
  const auto log = hb->mciCommands();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "stop bgm");
  EXPECT_EQ(log[log.size() - 1], "close bgm");
  // The banner is gone and the held tile too.
  EXPECT_EQ(screen().at(300, 260), form->Picture6.surface().at(300, 260));
  EXPECT_EQ(form->Picture7.surface().at(15 + 19, 17 + 26), plat::kBlack);
  for (int c = 0; c < 136; ++c) EXPECT_EQ(form->hai[c], fuse);
}

// Unlocked, the restart asks the mode question again: by then the music must be silent.
TEST_F(CollapseTest, YesWhileUnlockedSilencesTheMusicBeforeTheModeQuestion) {
  writeFile("deta/ura.ren", "\"qoxupa\"\r\n");
  hb->queueAnswer(kAnswerNo);  // the first game, at start-up
  startGame();
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  hb->clearMciLog();
  hb->queueAnswer(kAnswerYes);
  hb->queueAnswer(kAnswerNo, 150);  // the mode question waits a while
  // What the music is doing while the second mode question stands.
  MusicAtQuestion music;
  const auto watch = watchMusicAt(3, music);
  pressCell(1);
  ASSERT_TRUE(music.seen);
  EXPECT_EQ(hb->questions()[2].first, "モード選択");
  EXPECT_EQ(music.commands,
            (std::vector<std::string>{"stop bgm", "close bgm", "open \"out.mid\" alias bgm",
                                      "play bgm", "stop bgm", "close bgm"}));
  EXPECT_FALSE(music.loopOn);
  EXPECT_FALSE(music.sounding);
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->uramode, 0);
}

TEST_F(CollapseTest, InputWaitingDuringTheCollapseDoesNothing) {
  startGame();
  arrange({{0, 1}, {1, 2}, {2, 1}});
  pressCell(0);
  // A wrong pick, then a pick, a RANK click and an END click already waiting behind it.
  const auto p1 = first_pile::placeOf(1);
  const auto p2 = first_pile::placeOf(2);
  hb->click(form->window, p1.x + 5, p1.y + 5);
  hb->click(form->window, p2.x + 5, p2.y + 5);
  int rx = 0, ry = 0;
  form->Picture11.insideOrigin(rx, ry);
  hb->click(form->window, rx + 5, ry + 5);
  // And clicks while the question waits.
  std::vector<plat::InputEvent> during;
  for (auto kind : {plat::InputEvent::Kind::MouseDown, plat::InputEvent::Kind::MouseUp}) {
    plat::InputEvent ev;
    ev.kind = kind;
    ev.window = form->window.hostId();
    ev.x = rx + 5;
    ev.y = ry + 5;
    ev.button = 1;
    during.push_back(ev);
  }
  hb->queueAnswer(kAnswerYes, 500, during);
  app->doEvents();
  EXPECT_EQ(hb->questions().size(), 1u);
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->Picture15.left(), 864);  // the ranking screen never came
  EXPECT_EQ(form->hai[2], fuse);
}

// The close box used while the collapse holds the input, before the question or during
// it: the close handling silences the music and the program ends; no question follows,
// no restart.
class CloseDuringCollapseTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseDuringCollapseTest, EndsTheProgramAfterTheCloseHandling) {
  const bool duringTheQuestion = GetParam();
  startGame();
  const std::string ranking = readFile("deta/score.ren");
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  hb->clearMciLog();
  const auto p1 = first_pile::placeOf(1);
  hb->click(form->window, p1.x + 5, p1.y + 5);
  if (duringTheQuestion) {
    hb->queueAnswer(kAnswerYes, 300, {closeRequest(form->window)});
  } else {
    hb->closeBox(form->window);
  }
  EXPECT_THROW(app->doEvents(), ProgramEnded);
  EXPECT_TRUE(hb->ended());
  EXPECT_EQ(hb->questions().size(), duringTheQuestion ? 1u : 0u);
  std::vector<std::string> sent = {"stop bgm", "close bgm"};
  if (duringTheQuestion) sent.insert(sent.end(), {"open \"out.mid\" alias bgm", "play bgm"});
  sent.insert(sent.end(), {"stop bgm", "close bgm"});
  std::vector<std::string> log;
  for (const std::string& c : hb->mciCommands()) {
    if (c != "status bgm mode") log.push_back(c);
  }
  EXPECT_EQ(log, sent);
  EXPECT_EQ(form->jotai, purei);  // no restart
  EXPECT_EQ(readFile("deta/score.ren"), ranking);
}

INSTANTIATE_TEST_SUITE_P(WaitingOrDuringTheQuestion, CloseDuringCollapseTest, ::testing::Bool());

}  // namespace
