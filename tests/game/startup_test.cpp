// Start-up and restart of the main window: files read, the mode question, the idle pile.
#include <gtest/gtest.h>

#include "pile/sheets.h"
#include "shell/common.h"
#include "tests/game/game_fixture.h"

namespace {

using plat::kAnswerNo;
using plat::kAnswerYes;

// The 39 x 52 picture at (x, y) of `s` equals the upright sheet's cell at `cell`.
bool showsCell(const plat::Surface& s, int x, int y, const plat::Surface& sheet,
               sheets::Cell cell) {
  // Compares all 39 x 52 pixels and stops at the first difference.
  for (int dy = 0; dy < 52; ++dy) {
    for (int dx = 0; dx < 39; ++dx) {
      if (s.at(x + dx, y + dy) != sheet.at(cell.x + dx, cell.y + dy)) return false;
    }
  }
  return true;
}

using StartUpTest = GameTest;

TEST_F(StartUpTest, LockedStartUpShowsTheFaceDownPileAndTheStartingScore) {
  startUp();
  EXPECT_TRUE(hb->questions().empty());
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->uramode, 0);
  EXPECT_EQ(form->tokuten, 2000);
  for (int c = 0; c < 136; ++c) {
    EXPECT_EQ(form->hai[c], fuse);
    const auto p = first_pile::placeOf(c);
    ASSERT_TRUE(showsCell(screen(), p.x, p.y, form->Picture1.surface(), sheets::kUprightBack))
        << "cell " << c;
  }
  // The score box: 2000 printed white from x 3 to 66, and 20 sticks at y 37, 44, ... 170.
  const plat::Surface& box = form->Picture8.surface();
  // These starting values stand for no white pixel found. maxX would then stay at -1 and fail the
  // check against 55.
  int minX = 1000, maxX = -1;
  // Only the rows above the first stick, which begins at y 37, so the sticks cannot affect the
  // measured width.
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < box.width(); ++x) {
      if (box.at(x, y) == plat::kWhite) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  EXPECT_GE(minX, 3);
  EXPECT_LE(maxX, 66);
  EXPECT_GE(maxX, 55);
  const plat::Surface& stick = form->Picture14.surface();
  for (int i = 0; i < 20; ++i) {
    // One pixel per stick, in its middle column and third row. Sticks stand at x 10 and 7 apart,
    // so the last one, i = 19, begins at 37 + 133 = 170 and is read at 172.
    EXPECT_EQ(box.at(10 + stick.width() / 2, 37 + 7 * i + 2), stick.at(stick.width() / 2, 2));
  }
  EXPECT_EQ(box.at(30, 37 + 7 * 20 + 2), plat::kBlack);  // no 21st stick
  // Neither the music nor the timers run before START.
  EXPECT_TRUE(hb->mciCommands().empty());
  EXPECT_FALSE(form->Timer1.enabled());
  EXPECT_FALSE(form->Timer2.enabled());
  EXPECT_EQ(apppath.back(), '\\');
}

struct UnlockCase {
  const char* file;
  bool asks;
};

TEST_F(StartUpTest, OnlyTheExactMarkerAsksTheModeQuestion) {
  // Case, a blank inside the quotes and a shortened word all keep the game locked, while the line
  // end after the closing quote may be absent.
  const UnlockCase cases[] = {
      {"\"qoxupa\"\r\n", true},    {"\"QOXUPA\"\r\n", false}, {"\"qoxupa \"\r\n", false},
      {"\" qoxupa\"\r\n", false},  {"\"qoxup\"\r\n", false},  {"\"locked\"\r\n", false},
      {"", false},                 {"\"qoxupa\"", true},
  };
  for (const UnlockCase& c : cases) {
    writeFile("deta/ura.ren", c.file);
    // The log grows over all the cases, so each one looks only at the difference.
    const std::size_t before = hb->questions().size();
    // Queued only when a question is due, or the unused answer would wait for a later case.
    if (c.asks) hb->queueAnswer(kAnswerNo);
    form->Form1_Load();
    EXPECT_EQ(hb->questions().size() - before, c.asks ? 1u : 0u) << c.file;
    EXPECT_EQ(form->uramode, 0);
  }
  // Guards the calls to front() below, which are undefined on an empty list.
  ASSERT_FALSE(hb->questions().empty());
  EXPECT_EQ(hb->questions().front().first, "モード選択");
  EXPECT_EQ(hb->questions().front().second, "裏ゲームで遊びますか？");
}

TEST_F(StartUpTest, MissingUnlockFileReadsAsLocked) {
  fs::remove("deta/ura.ren");
  startUp();
  EXPECT_TRUE(hb->questions().empty());
  // The missing file leaves an empty mark, which does not match the marker, so the load carries on
  // without a question.
  EXPECT_EQ(form->uramark, "");
}

TEST_F(StartUpTest, ModeQuestionAnswers) {
  writeFile("deta/ura.ren", "\"qoxupa\"\r\n");
  // No goes first, so the score of 2000 is set by this load and the second load starts from a
  // known state.
  hb->queueAnswer(kAnswerNo);
  form->Form1_Load();
  EXPECT_EQ(form->uramode, 0);
  EXPECT_EQ(form->tokuten, 2000);
  hb->queueAnswer(kAnswerYes);
  // Differs from 2000, so a load that set the starting score again would be noticed.
  form->tokuten = 1234;
  form->Form1_Load();
  EXPECT_EQ(form->uramode, 1);
  EXPECT_EQ(form->tokuten, 1234);  // the second game keeps the score as it was
  EXPECT_EQ(form->Picture8.surface().at(30, 20), plat::kBlack);
}

TEST_F(StartUpTest, RestartCentresAMovedWindowAgain) {
  hb->setScreenSize(1280, 1024);
  startUp();
  int x0 = 0, y0 = 0;
  form->window.position(x0, y0);
  // Takes the window off its centred place, so the second load has something to put right.
  form->window.move(5, 7);
  form->Form1_Load();
  int x1 = 0, y1 = 0;
  form->window.position(x1, y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);
  // The centred corner is (244, 239) in whole numbers. The tolerances allow for the difference
  // between the 792 x 545 area and the whole window.
  EXPECT_NEAR(x0, (1280 - 792) / 2, 8);
  EXPECT_NEAR(y0, (1024 - 545) / 2, 30);
}

TEST_F(StartUpTest, RankingTableIsReadIntoTheLabels) {
  startUp();
  EXPECT_EQ(form->Label3[0].caption(), "P0");
  EXPECT_EQ(form->Label6[0].caption(), "1900");
  EXPECT_EQ(form->Label4[0].caption(), "2001/01/01");
  EXPECT_EQ(form->Label6[9].caption(), "1000");
  // The score is kept as a number in tensu as well as in the label's text, and the two have to
  // agree.
  EXPECT_EQ(form->tensu[9], 1000);
  // lood uses idx itself and leaves it at 0, whatever it held before.
  form->idx = 77;
  form->lood();
  EXPECT_EQ(form->idx, 0);
}

}  // namespace

namespace {

TEST_F(StartUpTest, MovesOverTheSidePanelsControlsLeavePointedAlone) {
  startUp();
  const auto p = first_pile::placeOf(40);
  hb->moveMouse(form->window, p.x + 3, p.y + 3);
  app->doEvents();
  EXPECT_EQ(form->pointed, 40);
  int x = 0, y = 0;
  // insideOrigin gives the place in the window of the box's first surface pixel, so 5 further on
  // each way is over the box.
  form->Picture7.insideOrigin(x, y);
  hb->moveMouse(form->window, x + 5, y + 5);
  form->Picture9.insideOrigin(x, y);
  // The boxes take these moves themselves. Had the window received them, pointed would have become
  // hazure instead of staying at 40.
  hb->moveMouse(form->window, x + 5, y + 5);
  app->doEvents();
  EXPECT_EQ(form->pointed, 40);
  hb->moveMouse(form->window, 650, 20);  // the side panel's own surface: over no cell
  app->doEvents();
  EXPECT_EQ(form->pointed, hazure);
}

}  // namespace
