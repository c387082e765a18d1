// Music moves, the music loop, and the two ways the program ends.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using MusicTest = GameTest;
using plat::headless::ProgramEnded;

TEST_F(MusicTest, TheMusicLoopReplaysAPieceThatEnded) {
  startUp();
  hb->setPieceLength("play.mid", 1000);
  form->startPiece("play.mid");
  EXPECT_EQ(hb->mciCommands(),
            (std::vector<std::string>{"open \"play.mid\" alias bgm", "play bgm"}));
  hb->clearMciLog();
  // Stops 50 ms short of the piece's 1000 ms, so a restart in this stretch would be too early and
  // would show up as a command other than the status query.
  app->runFor(950);
  for (const std::string& c : hb->mciCommands()) EXPECT_EQ(c, "status bgm mode");
  hb->clearMciLog();
  // Within 100 ms of its end the piece starts again from its beginning.
  app->runFor(100);
  const auto log = hb->mciCommands();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "play bgm from 0");
  EXPECT_TRUE(hb->pieceSounding());
  hb->clearMciLog();
  // The restarted piece is at most about 600 ms in when this ends, so no second restart is due.
  app->runFor(500);
  for (const std::string& c : hb->mciCommands()) EXPECT_EQ(c, "status bgm mode");
  EXPECT_EQ(form->Timer2.interval(), 100);
}

TEST_F(MusicTest, AMissingPieceLeavesTheGameSilentAndWorking) {
  startUp();
  // The relative path reaches the copy in the test's own folder, which SetUp made the current one,
  // and not the asset it came from.
  fs::remove("play.mid");
  form->startPiece("play.mid");
  app->runFor(500);
  EXPECT_FALSE(hb->pieceSounding());
  EXPECT_EQ(hb->openPiece(), "");
}

TEST_F(MusicTest, EndEndsAtOnceWithNothingWritten) {
  startUp();
  const std::string ranking = readFile("deta/score.ren");
  START();
  // Drops the commands of start-up and START, so the empty log below speaks for the press on
  // Picture12 alone.
  hb->clearMciLog();
  EXPECT_THROW(clickControl(form->Picture12), ProgramEnded);
  EXPECT_TRUE(hb->ended());
  EXPECT_TRUE(hb->mciCommands().empty());  // no close handling
  EXPECT_EQ(readFile("deta/score.ren"), ranking);
  EXPECT_EQ(readFile("deta/ura.ren"), "\"locked\"\r\n");
}

// The parameter says whether a game is started before the window is closed; both cases expect the
// same two commands in the same order.
class CloseBoxTest : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseBoxTest, TheCloseBoxSilencesTheMusicFirst) {
  startUp();
  if (GetParam()) START();
  hb->clearMciLog();
  hb->closeBox(form->window);
  app->doEvents();
  EXPECT_EQ(hb->mciCommands(), (std::vector<std::string>{"stop bgm", "close bgm"}));
  EXPECT_FALSE(hb->pieceSounding());
  EXPECT_FALSE(form->window.shown());
}

INSTANTIATE_TEST_SUITE_P(InPlayAndIdle, CloseBoxTest, ::testing::Bool());

}  // namespace
