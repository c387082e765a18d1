// The clear: the last pair ends the game with the pause and the ranking screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/game_fixture.h"

namespace {

class LastPairTest : public GameTest {
 protected:
  // A game with only the pair in cells 0 and 1 left, at the given score.
  void lastPair(int score, int kind = 0) {
    startGame();
    arrange({{0, kind}, {1, kind}}, kara);
    form->nokori = 2;
    form->tokuten = std::int16_t(score);
  }
  void takeIt() {
    pressCell(0);
    pressCell(1);
  }
};

struct EntryCase {
  const char* tenth;
  int finalScore;  // after the pair's 10 points
  bool entry;
};

TEST_F(LastPairTest, TheTenthRowDecidesTheNameEntry) {
  const EntryCase cases[] = {
      {"1000", 1000, true}, {"1000", 999, false}, {"", 20, true}, {"abc", 20, true},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.tenth);
    lastPair(c.finalScore - 10);
    form->Label6[9].setCaption(c.tenth);
    takeIt();
    EXPECT_EQ(form->nokori, 0);
    EXPECT_FALSE(form->Timer1.enabled());
    EXPECT_EQ(form->jotai, c.entry ? nyuryoku : kuria);
    EXPECT_EQ(form->Label5.visible(), c.entry);
    EXPECT_EQ(form->Text1.visible(), c.entry);
    EXPECT_EQ(form->Text1.focused(), c.entry);
    EXPECT_EQ(form->juni, c.entry ? 10 : 0);
    EXPECT_EQ(form->Picture15.left(), 0);
    EXPECT_EQ(form->Picture15.top(), 0);
    // Reset for the next case.
    form->Label5.setVisible(false);
    form->Text1.setVisible(false);
    form->Picture15.move(864, 104);
    form->silence();
  }
}

TEST_F(LastPairTest, PlayMidPlaysThroughThePauseThenRankMid) {
  lastPair(1500);
  hb->clearMciLog();
  const std::int64_t before = hb->nowMs();
  std::int64_t screenShownAt = -1;
  pressCell(0);
  // The pause holds everything: no tick of either timer during it.
  form->Timer2.onTimer = [&] {
    if (screenShownAt < 0 && form->Picture15.left() == 0) screenShownAt = hb->nowMs();
    form->Timer2_Timer();
  };
  pressCell(1);
  const auto log = hb->mciCommands();
  const std::vector<std::string> tail = {"stop bgm", "close bgm", "open \"rank.mid\" alias bgm",
                                         "play bgm"};
  ASSERT_GE(log.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), log.end() - tail.size()));
  for (std::size_t i = 0; i + tail.size() < log.size(); ++i) EXPECT_EQ(log[i], "status bgm mode");
  EXPECT_GE(hb->nowMs() - before, 1000);
  EXPECT_TRUE(hb->pieceSounding());
  EXPECT_EQ(hb->openPiece(), "rank.mid");
  EXPECT_TRUE(form->Timer2.enabled());
}

TEST_F(LastPairTest, PressesOnThePileDuringThePauseDoNothing) {
  lastPair(1500);
  form->hai[5] = 0;  // another tile the waiting press would take
  pressCell(0);
  const auto p1 = first_pile::placeOf(1);
  const auto p5 = first_pile::placeOf(5);
  hb->click(form->window, p1.x + 5, p1.y + 5);
  hb->click(form->window, p5.x + 5, p5.y + 5);
  app->doEvents();
  EXPECT_EQ(form->hai[5], 0);
  EXPECT_EQ(form->jotai, nyuryoku);
  EXPECT_EQ(soundsPlayed("sentaku.wav"), 2);
}

struct UnlockCase {
  int finalScore;
  const char* tenth;
  bool unlocks;
};

TEST_F(LastPairTest, AClearOf1900OrMoreUnlocksWhetherOrNotItEntersTheTable) {
  const UnlockCase cases[] = {{1900, "1950", true}, {1899, "100", false}, {2000, "100", true}};
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.finalScore);
    writeFile("deta/ura.ren", "\"locked\"\r\n");
    lastPair(c.finalScore - 10);
    form->Label6[9].setCaption(c.tenth);
    takeIt();
    EXPECT_EQ(readFile("deta/ura.ren"), c.unlocks ? "\"qoxupa\"\r\n" : "\"locked\"\r\n");
    form->silence();
    form->Label5.setVisible(false);
    form->Text1.setVisible(false);
    form->Picture15.move(864, 104);
  }
}

TEST_F(LastPairTest, AWholeEntryThroughTheTextBox) {
  lastPair(1990);
  takeIt();
  ASSERT_EQ(form->jotai, nyuryoku);
  hb->typeText(form->window, "ＡＢ");
  app->doEvents();
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(form->Label3[0].caption(), "ＡＢ");
  EXPECT_EQ(form->Label6[0].caption(), "2000");
  hb->queueAnswer(plat::kAnswerYes);
  hb->queueAnswer(plat::kAnswerNo);  // 2000 points unlocked the second game: the mode question
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(hb->questions().back().first, "モード選択");
  EXPECT_EQ(form->Label3[0].caption(), "ＡＢ");  // read back from the file
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_FALSE(form->Timer2.enabled());
}

}  // namespace
