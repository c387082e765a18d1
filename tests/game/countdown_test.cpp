// The score falls a point a tick in the score box; at 0 the pile collapses.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/game/game_fixture.h"

namespace {

using plat::kAnswerYes;
using CountdownTest = GameTest;

// Leftmost and rightmost white pixel of the figures, and the number of sticks.
struct BoxPicture {
  int left = 1000, right = -1, sticks = 0;
};
BoxPicture readBox(const plat::Surface& box) {
  BoxPicture b;
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < box.width(); ++x) {
      if (box.at(x, y) == plat::kWhite) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
      }
    }
  }
  for (int i = 0; i < 21; ++i) b.sticks += box.at(34, 37 + 7 * i + 3) != plat::kBlack;
  return b;
}

// The score box as it must look: the sign's blank and the figures printed white at 24 points
// from x `printedFrom`, y 2, and `sticks` score sticks from y 37 down, 7 pixels apart.
plat::Surface expectedBox(int score, int printedFrom, int sticks) {
  EXPECT_FALSE(plat::fontPath().empty()) << "no font: the figures cannot be told apart";
  plat::Surface box(73 - 2, 185 - 2, plat::kBlack);
  plat::drawText(box, printedFrom, 2, " " + std::to_string(score), 24, plat::kWhite);
  const plat::Surface stick = plat::loadPicture("score_stick");
  for (int i = 0; i < sticks; ++i) {
    plat::bitBlt(box, 10, 37 + 7 * i, 48, 6, stick, 0, 0, plat::Rop::SrcCopy);
  }
  return box;
}

struct ScoreCase {
  int score;
  int sticks;
  int firstFigureFrom;  // the left edge of the first figure's cell
};

TEST_F(CountdownTest, TheDrawingRuleForEveryFigureCount) {
  startUp();
  const ScoreCase cases[] = {
      {2000, 20, 3}, {1999, 19, 3}, {1000, 10, 3}, {999, 9, 19},
      {100, 1, 19},  {99, 0, 35},   {10, 0, 35},   {0, 0, 51},
  };
  for (const ScoreCase& c : cases) {
    form->drawScoreBox(std::int16_t(c.score));
    const BoxPicture b = readBox(form->Picture8.surface());
    EXPECT_EQ(b.sticks, c.sticks) << c.score;
    EXPECT_GE(b.left, c.firstFigureFrom) << c.score;
    EXPECT_LT(b.left, c.firstFigureFrom + 16) << c.score;
    EXPECT_LE(b.right, 66) << c.score;  // the last figure's cell ends at x 66
    EXPECT_GE(b.right, 66 - 16) << c.score;
    EXPECT_TRUE(form->Picture8.surface() == expectedBox(c.score, c.firstFigureFrom - 16, c.sticks))
        << c.score;
  }
}

TEST_F(CountdownTest, OneTickAHundredMilliseconds) {
  startGame();
  EXPECT_EQ(readBox(form->Picture8.surface()).sticks, 20);  // until the first tick
  app->runFor(100);
  EXPECT_EQ(form->tokuten, 1999);
  EXPECT_EQ(readBox(form->Picture8.surface()).sticks, 19);
  EXPECT_TRUE(form->Picture8.surface() == expectedBox(1999, -13, 19));
  app->runFor(1000);
  EXPECT_EQ(form->tokuten, 1989);
}

TEST_F(CountdownTest, RankDuringPlayPausesTheScoreAndOkResumesIt) {
  startGame();
  arrange({{0, 9}, {1, 9}});
  pressCell(0);
  app->runFor(300);
  const int s = form->tokuten;
  clickControl(form->Picture11);
  EXPECT_EQ(form->jotai, rankuchu);
  EXPECT_EQ(form->Picture15.left(), 0);
  app->runFor(2000);
  EXPECT_EQ(form->tokuten, s);
  EXPECT_TRUE(hb->pieceSounding());  // the music of play goes on
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(form->jotai, purei);
  EXPECT_EQ(form->Picture15.left(), 856);
  EXPECT_EQ(form->ikkaime, 1);  // the held pick is still held
  app->runFor(100);
  EXPECT_EQ(form->tokuten, s - 1);
}

TEST_F(CountdownTest, ReachingZeroCollapsesWithZeroInTheBox) {
  startGame();
  form->tokuten = 3;
  hb->queueAnswer(kAnswerYes, 150);
  // The box as the player sees it while the retry question waits and the music loop ticks.
  plat::Surface boxDuringQuestion;
  form->Timer2.onTimer = [&] {
    if (!hb->questions().empty()) boxDuringQuestion = form->Picture8.surface();
  };
  app->runFor(250);
  EXPECT_EQ(form->tokuten, 1);
  EXPECT_TRUE(hb->questions().empty());
  EXPECT_TRUE(form->Picture8.surface() == expectedBox(1, 35, 0));
  hb->clearMciLog();
  app->runFor(100);  // the tick that reaches 0 collapses the pile
  ASSERT_EQ(hb->questions().size(), 1u);
  EXPECT_EQ(soundsPlayed("a.wav"), 1);
  EXPECT_EQ(hb->mciCommands(),
            (std::vector<std::string>{"stop bgm", "close bgm", "open \"out.mid\" alias bgm",
                                      "play bgm", "stop bgm", "close bgm"}));
  const BoxPicture b = readBox(boxDuringQuestion);
  EXPECT_EQ(b.sticks, 0);
  EXPECT_GE(b.left, 51);  // the figure 0 printed from x 35, after the sign's blank
  EXPECT_TRUE(boxDuringQuestion == expectedBox(0, 35, 0));
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->tokuten, 2000);
  EXPECT_EQ(readBox(form->Picture8.surface()).sticks, 20);
}

}  // namespace
