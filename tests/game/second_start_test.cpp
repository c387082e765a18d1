// The second game from the mode question to play: its face-down pile, the pointer's cell,
// START and what a second game starts from.
#include <gtest/gtest.h>

#include "tests/game/second_fixture.h"

namespace {

using plat::kAnswerYes;
using second_pile::Orientation;

TEST_F(SecondGameTest, TheFaceDownPileAtStartUpAndAfterARestart) {
  startUpSecond();
  // The first round checks the pile from start-up, the second the one left by the Form1_Load at
  // the end of the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "start-up" : "restart");
    int upright = 0, sideways = 0;
    for (int c = 0; c < 136; ++c) {
      EXPECT_EQ(form->hai[c], fuse);
      ASSERT_TRUE(showsBack(screen(), c)) << "cell " << c;
      (place(c).orientation == Orientation::Upright ? upright : sideways)++;
    }
    // The two counts add up to the 136 cells, so a cell that changes its orientation upsets both.
    EXPECT_EQ(upright, 76);
    EXPECT_EQ(sideways, 60);
    // Where no tile stands the board stays black, and the score box too.
    for (auto [x, y] : {std::pair{100, 60}, {600, 100}, {5, 300}, {640, 544}}) {
      EXPECT_EQ(screen().at(x, y), plat::kBlack) << x << ", " << y;
    }
    EXPECT_EQ(form->Picture8.surface().at(30, 20), plat::kBlack);
    EXPECT_EQ(form->jotai, taiki);
    // The load asks the mode question again, so its Yes has to be waiting before the call.
    hb->queueAnswer(kAnswerYes);
    form->Form1_Load();
  }
}

TEST_F(SecondGameTest, ThePointerFindsTheSecondPilesCellsInEveryPhase) {
  startUpSecond();
  struct Move {
    int x, y, pointed;
  };
  // The first two moves fix the border between neighbours: x 296 still belongs to cell 0, one
  // pixel past its picture, and x 297 belongs to cell 1.
  const Move moves[] = {{296, 60, 0},      {297, 60, 1},   {400, 135, 10},
                        {100, 60, hazure}, {10, 544, 123}, {650, 20, hazure}};
  // The idle phase comes first, as START moves the game on to play for the second pass.
  for (bool playing : {false, true}) {
    if (playing) START();
    for (const Move& m : moves) {
      hb->moveMouse(form->window, m.x, m.y);
      app->doEvents();
      EXPECT_EQ(form->pointed, m.pointed) << m.x << ", " << m.y << (playing ? " in play" : "");
    }
  }
}

TEST_F(SecondGameTest, StartDealsFourOfEveryKindAndResetsThePicks) {
  startUpSecond();
  // Each field gets a value unlike the one START should leave, so a reset that did not happen
  // shows.
  form->juni = 3;
  form->peji = 2;
  form->pointed = 77;
  form->nokori = 5;
  form->ikkaime = 1;
  form->ikkaimehai = 12;
  START();
  EXPECT_EQ(form->jotai, purei);
  EXPECT_EQ(form->nokori, 136);
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(form->ikkaimehai, nashi);
  EXPECT_EQ(form->pointed, 0);
  EXPECT_EQ(form->juni, 0);
  EXPECT_EQ(form->peji, 0);
  std::array<int, 34> count{};
  for (int c = 0; c < 136; ++c) {
    // These two checks stop the test, because the value is used as an index into the 34 counters
    // just below.
    ASSERT_GE(form->hai[c], 0);
    ASSERT_LE(form->hai[c], 33);
    ++count[form->hai[c]];
  }
  for (int k = 0; k < 34; ++k) EXPECT_EQ(count[k], 4) << "kind " << k;
  EXPECT_EQ(hb->mciCommands(),
            (std::vector<std::string>{"open \"play.mid\" alias bgm", "play bgm"}));
  EXPECT_TRUE(form->Timer2.enabled());
  EXPECT_FALSE(form->Timer1.enabled());
}

TEST_F(SecondGameTest, EveryFaceStandsInItsCellsOrientation) {
  startSecondGame();
  for (int c = 0; c < 136; ++c) {
    // The expected picture follows from whatever kind was dealt, so the check holds for any
    // shuffle.
    const int k = form->hai[c];
    ASSERT_TRUE(shows(screen(), c, sheetCell(place(c).orientation, k)))
        << "cell " << c << " kind " << k;
  }
  // By name: characters 1 sideways at (0, 312) and upright at (0, 0) of their sheets, Red
  // upright at (234, 156) and sideways at (156, 78).
  arrange({{0, 0}, {3, 33}, {7, 33}, {17, 0}});
  for (auto [cell, at] :
       {std::pair{0, std::pair{0, 312}}, {3, {234, 156}}, {7, {156, 78}}, {17, {0, 0}}}) {
    EXPECT_TRUE(shows(screen(), cell, at)) << "cell " << cell;
  }
}

TEST_F(SecondGameTest, NoScoreAndNoCountdownHoweverLongTheGame) {
  startUpSecond();
  // Set between start-up and START, so the next check shows that START keeps the score in the
  // second game.
  form->tokuten = 1234;
  START();
  EXPECT_EQ(form->tokuten, 1234);
  // Ten minutes in milliseconds, long enough for a running countdown to show in the score.
  app->runFor(10 * 60 * 1000);
  EXPECT_EQ(form->tokuten, 1234);
  EXPECT_FALSE(form->Timer1.enabled());
  // A reference, so the last check of the test sees anything the pair may have drawn in the box.
  const plat::Surface& box = form->Picture8.surface();
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) ASSERT_EQ(box.at(x, y), plat::kBlack);
  }
  // A pair still adds its points, unseen.
  arrange({{0, 9}, {1, 9}});
  pressCell(0);
  pressCell(1);
  // The pair is worth 80 here: 1234 + 80 = 1314.
  EXPECT_EQ(form->tokuten, 1314);
  EXPECT_EQ(box.at(30, 20), plat::kBlack);
}

TEST_F(SecondGameTest, APickHeldWhenTheLastGameCollapsedIsGone) {
  startSecondGame();
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  ASSERT_EQ(form->ikkaime, 1);
  hb->queueAnswer(kAnswerYes);  // the retry
  hb->queueAnswer(kAnswerYes);  // the second game again
  // Kind 2 does not match the held kind 1, which makes the pile collapse while a pick is held.
  pressCell(1);
  ASSERT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->ikkaime, 1);  // the restart does not touch the picks
  START();
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(form->ikkaimehai, nashi);
  // The middle of a 39 x 52 picture placed at (15, 17). Black there means that the held tile's
  // picture has been wiped too.
  EXPECT_EQ(form->Picture7.surface().at(15 + 19, 17 + 26), plat::kBlack);
}

TEST_F(SecondGameTest, StartDuringPlayDealsNothing) {
  startSecondGame();
  // A copy of the whole pile, so a second deal would show as a difference.
  const auto dealt = form->hai;
  START();
  EXPECT_EQ(form->hai, dealt);
  EXPECT_EQ(form->jotai, purei);
}

TEST_F(SecondGameTest, TheRankingScreenReturnsToPlayWithTheCountdownOff) {
  startSecondGame();
  form->tokuten = 700;
  clickControl(form->Picture11);
  ASSERT_EQ(form->jotai, rankuchu);
  // A click at this place on the ranking screen goes back to the phase it was opened from, here
  // play.
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(form->jotai, purei);
  EXPECT_FALSE(form->Timer1.enabled());
  // Gives a countdown wrongly started by the return five seconds to lower the 700.
  app->runFor(5000);
  EXPECT_EQ(form->tokuten, 700);
}

}  // namespace
