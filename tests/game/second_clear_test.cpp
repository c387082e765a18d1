// A whole second game played to its clear: the ranking screen without an entry, "rank.mid",
// and neither file written.
#include <gtest/gtest.h>

#include "tests/game/second_fixture.h"

namespace {

using plat::kAnswerYes;
using SecondClearTest = SecondGameTest;

// A tile rests only on higher cell numbers, so taking the cells in rising order never
// leaves a tile on nothing: with each pair in two neighbouring cells the whole pile goes.
TEST_F(SecondClearTest, AWholeGameOfLegalPicksEndsOnTheRankingScreen) {
  startSecondGame();
  std::vector<std::pair<int, int>> pairs;
  for (int c = 0; c < 136; ++c) pairs.push_back({c, (c / 2) % 34});
  arrange(pairs);
  const std::string ranking = readFile("deta/score.ren");
  std::vector<std::string> names;
  for (const auto& label : form->Label3) names.push_back(label.caption());
  // Even a clear at the top score, with the marker not held, writes no unlock file.
  writeFile("deta/ura.ren", "\"locked\"\r\n");
  form->uramark = "";
  hb->setPieceLength("rank.mid", 3000);
  form->tokuten = 1990;
  const int buttons[] = {1, 2, 4};
  for (int c = 0; c < 136; ++c) {
    pressCell(c, buttons[c % 3]);
    ASSERT_EQ(form->hai[c], kara) << "cell " << c;
  }
  EXPECT_EQ(form->nokori, 0);
  EXPECT_EQ(form->jotai, kuria);
  EXPECT_EQ(form->Picture15.left(), 0);
  EXPECT_EQ(form->Picture15.top(), 0);
  EXPECT_FALSE(form->Label5.visible());
  EXPECT_FALSE(form->Text1.visible());
  EXPECT_EQ(form->juni, 0);
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(form->Label3[r].caption(), names[r]);
    EXPECT_EQ(form->Label1[r].foreColor(), plat::kWhite);
  }
  EXPECT_EQ(readFile("deta/score.ren"), ranking);
  EXPECT_EQ(readFile("deta/ura.ren"), "\"locked\"\r\n");
  EXPECT_FALSE(form->Timer1.enabled());

  // "rank.mid" plays, and plays again once it has ended.
  EXPECT_EQ(hb->openPiece(), "rank.mid");
  EXPECT_TRUE(form->Timer2.enabled());
  hb->clearMciLog();
  app->runFor(4000);
  const auto log = hb->mciCommands();
  EXPECT_NE(std::find(log.begin(), log.end(), "play bgm from 0"), log.end());
  EXPECT_EQ(hb->openPiece(), "rank.mid");

  // OK asks the retry question; Yes restarts. With no marker in the file now nothing asks
  // for the mode, and the second game stays on.
  hb->queueAnswer(kAnswerYes);
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(hb->questions().back().first, "ＲＥＴＲＹ");
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->uramode, 1);
  for (int c = 0; c < 136; ++c) ASSERT_TRUE(showsBack(screen(), c)) << "cell " << c;
}

TEST_F(SecondClearTest, PressesDuringTheClearsPauseDoNothing) {
  startSecondGame();
  arrange({{0, 4}, {1, 4}, {2, 5}}, kara);
  pressCell(0);
  // The last pick, and a press on the remaining tile already waiting behind it.
  const auto& p1 = place(1);
  const auto& p2 = place(2);
  hb->click(form->window, p1.x + 5, p1.y + 5);
  hb->click(form->window, p2.x + 5, p2.y + 5);
  form->nokori = 1;  // this pair is the last
  app->doEvents();
  EXPECT_EQ(form->jotai, kuria);
  EXPECT_EQ(form->hai[2], 5);
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(hb->questions().size(), 1u);  // only the mode question: no collapse
}

}  // namespace
