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

// RANK (window y 432..470) overlaps the ranking screen's OK area (window x 551..743,
// y 458..504): a double click there within the pause would be RANK, then OK, inside the
// clear itself.
struct DoubleClickCase {
  const char* what;
  int finalScore;
  bool entry;
};

TEST_F(LastPairTest, ADoubleClickOnRankDuringThePauseWaitsForNothing) {
  const DoubleClickCase cases[] = {{"entry", 1500, true}, {"no entry", 990, false}};
  for (const DoubleClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t asked = hb->questions().size();
    writeFile("deta/score.ren", defaultRankingFile());
    lastPair(c.finalScore - 10);
    const std::string file = readFile("deta/score.ren");
    const plat::Surface rankFace = form->Picture11.surface();
    pressCell(0);
    const auto p1 = first_pile::placeOf(1);
    hb->click(form->window, p1.x + 19, p1.y + 26);
    hb->click(form->window, 700, 465);
    hb->click(form->window, 700, 465);
    app->doEvents();

    EXPECT_EQ(hb->questions().size(), asked);
    EXPECT_EQ(form->jotai, c.entry ? nyuryoku : kuria);
    EXPECT_EQ(form->juni, c.entry ? 5 : 0);
    EXPECT_EQ(form->Picture15.left(), 0);
    EXPECT_EQ(hb->openPiece(), "rank.mid");
    EXPECT_EQ(readFile("deta/score.ren"), file);
    EXPECT_EQ(form->Label1[9].caption(), "10．");
    EXPECT_EQ(form->Picture11.surface(), rankFace);

    if (c.entry) {
      // The name typed now is the one saved, in the new row.
      hb->typeText(form->window, "ＡＢ");
      app->doEvents();
      clickControl(form->Picture15, 600, 480);
      EXPECT_EQ(form->jotai, kuria);
      const std::string saved = readFile("deta/score.ren");
      EXPECT_NE(saved.find("\r\n\"\x82\x60\x82\x61\",1500,\"2001/01/01\"\r\n\"P4\",1500,"),
                std::string::npos);
      EXPECT_NE(saved.find("\"P8\",1100,\"2001/01/09\"\r\n"), std::string::npos);
      EXPECT_EQ(saved.find("\"P9\""), std::string::npos);
      EXPECT_EQ(form->Label1[9].caption(), "10．");
    }
    // OK asks the retry question; Yes restarts into idle with the music silent.
    hb->queueAnswer(plat::kAnswerYes);
    clickControl(form->Picture15, 600, 480);
    EXPECT_EQ(hb->questions().size(), asked + 1);
    EXPECT_EQ(form->jotai, taiki);
    EXPECT_EQ(form->Picture15.left(), 865);
    EXPECT_EQ(hb->openPiece(), "");
  }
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

// The ranking screen's retry is the other restart: unlocked, the mode question that follows
// it finds the music silent too.
TEST_F(LastPairTest, YesOnTheRankingScreenWhileUnlockedSilencesTheMusicBeforeTheModeQuestion) {
  writeFile("deta/ura.ren", "\"qoxupa\"\r\n");
  hb->queueAnswer(plat::kAnswerNo);  // the first game, at start-up
  lastPair(900);                     // below the tenth row: no entry
  takeIt();
  ASSERT_EQ(form->jotai, kuria);
  ASSERT_EQ(hb->openPiece(), "rank.mid");
  hb->clearMciLog();
  hb->queueAnswer(plat::kAnswerYes);
  hb->queueAnswer(plat::kAnswerNo, 150);  // the mode question waits a while
  MusicAtQuestion music;
  const auto watch = watchMusicAt(3, music);
  clickControl(form->Picture15, 600, 480);
  ASSERT_TRUE(music.seen);
  EXPECT_EQ(hb->questions()[1].first, "ＲＥＴＲＹ");
  EXPECT_EQ(hb->questions()[2].first, "モード選択");
  EXPECT_EQ(music.commands, (std::vector<std::string>{"stop bgm", "close bgm"}));
  EXPECT_FALSE(music.loopOn);
  EXPECT_FALSE(music.sounding);
  EXPECT_EQ(form->jotai, taiki);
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
