// Presses on the second pile: any button picks, the support table judges both picks, the
// empty cell takes the tile's place, and every press during play ends by showing the board.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/second_fixture.h"

namespace {

using plat::kAnswerNo;
using plat::kAnswerYes;
using plat::headless::ProgramEnded;

// Gives the tests two ways to tell what a press did: a mark on the window's image that disappears
// when the board is copied over it, and a snapshot of the game's fields to compare before and
// after.
class SecondPressTest : public SecondGameTest {
 protected:
  // A mark on the window's own image that only a board copy takes away.
  void markWindow() { form->window.image().set(700, 5, plat::rgb(1, 2, 3)); }
  bool windowMarked() { return form->window.image().at(700, 5) == plat::rgb(1, 2, 3); }

  // state() fills the members by position, and the six numbers share one type, so a reorder here
  // without the same reorder there would still compile and mix the values up.
  struct State {
    std::array<std::int16_t, 137> hai;
    std::int16_t ikkaime, ikkaimehai, nokori, tokuten, jotai, pointed;
    bool operator==(const State&) const = default;
  };
  State state() {
    return {form->hai,     form->ikkaime, form->ikkaimehai, form->nokori,
            form->tokuten, form->jotai,   form->pointed};
  }
};

// Cell 0 holds a free tile that a press in play would take, so it is the phase alone that holds
// the press back.
TEST_F(SecondPressTest, OutsidePlayAPressDoesNothingAndDrawsNothing) {
  startSecondGame();
  arrange({{0, 9}});
  for (std::int16_t phase : {taiki, ranku, rankuchu, nyuryoku, kuria, setsumei, setsumeichu}) {
    form->jotai = phase;
    markWindow();
    // This has to be a copy. surface() gives access to the live surface, and a reference would
    // later be compared with itself.
    const plat::Surface board = form->Picture6.surface();
    // pointed belongs to the snapshot. START leaves it at 0 and pressCell(0) points at cell 0
    // again, so the states can be equal without an exception for it.
    const State before = state();
    pressCell(0);
    EXPECT_EQ(state(), before) << "phase " << phase;
    EXPECT_TRUE(windowMarked()) << "phase " << phase;
    EXPECT_EQ(form->Picture6.surface(), board) << "phase " << phase;
  }
  // The music that START opens is recorded in mciCommands, not here, so the log can be required to
  // be empty.
  EXPECT_TRUE(hb->soundLog().empty());
}

TEST_F(SecondPressTest, EveryButtonPicksAlike) {
  for (int button : {1, 2, 4}) {
    SCOPED_TRACE(button);
    startSecondGame();
    arrange({{0, 27}, {1, 27}});
    // The count runs on through all three rounds, so each round compares with its own starting
    // value.
    const int sounds = soundsPlayed("sentaku.wav");
    pressCell(0, button);
    EXPECT_EQ(form->ikkaime, 1);
    EXPECT_EQ(form->ikkaimehai, 27);
    EXPECT_EQ(form->hai[0], kara);
    // nokori falls with each tile taken, not with each finished pair: 136, then 135, then 134.
    // ikkaime is 1 only while a first pick waits for its partner.
    EXPECT_EQ(form->nokori, 135);
    pressCell(1, button);
    EXPECT_EQ(form->ikkaime, 0);
    EXPECT_EQ(form->hai[1], kara);
    EXPECT_EQ(form->nokori, 134);
    EXPECT_EQ(soundsPlayed("sentaku.wav"), sounds + 2);
  }
}

TEST_F(SecondPressTest, PressesThatChangeNothingStillShowTheBoard) {
  startSecondGame();
  arrange({{0, 5}, {1, 5}, {2, 6}, {24, kara}});
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<void()> press;
  };
  // The cases run in order on one game. The third one picks cell 0, and the last one needs that
  // pick still held and cell 0 already empty.
  const Case cases[] = {
      {"over the side panel", [] {},
       [&] {
         hb->click(form->window, 650, 20);
         app->doEvents();
       }},
      {"on an empty cell", [] {}, [&] { pressCell(24); }},
      {"on an empty cell with a pick held", [&] { pressCell(0); }, [&] { pressCell(24); }},
      {"on the held tile's own place", [] {}, [&] { pressCell(0); }},
  };
  for (const Case& c : cases) {
    // The preparing pick comes before the snapshots, so the comparison covers the press alone.
    c.before();
    const plat::Surface board = form->Picture6.surface();
    const State before = state();
    markWindow();
    c.press();
    State after = state();
    after.pointed = before.pointed;  // the move to the press rewrote it
    EXPECT_EQ(after, before) << c.what;
    // A lost mark together with an unchanged Picture6 means the board was copied to the window
    // again without being redrawn.
    EXPECT_FALSE(windowMarked()) << c.what;
    EXPECT_EQ(form->Picture6.surface(), board) << c.what;
  }
  // The pick made by the third case is still held: pressing its own emptied place neither cancels
  // nor completes it.
  EXPECT_EQ(form->ikkaime, 1);
}

TEST_F(SecondPressTest, APressActsOnTheCellOfTheLastMove) {
  startSecondGame();
  arrange({{0, 9}});
  // This point is in cell 0, whose place runs from 244 to 295 across and from 50 to 88 down. The
  // move sets pointed once doEvents has run.
  hb->moveMouse(form->window, 270, 70);
  app->doEvents();
  // The handler gets a point far from cell 0 and still takes cell 0, so it goes by pointed and not
  // by the coordinates passed to it.
  form->Form1_MouseDown(1, 0, 500, 500);
  EXPECT_EQ(form->hai[0], kara);
}

// A cell to press and the rectangle of the board, in pixels, that has to turn black.
struct EmptyCellCase {
  int cell, x, y, w, h;
};

TEST_F(SecondPressTest, TheEmptyCellCoversTheTakenTilesPlaceAndNothingElse) {
  const EmptyCellCase cases[] = {
      {0, 244, 50, 52, 39},     // sideways
      {3, 88, 89, 39, 52},      // upright
      {130, 361, 492, 39, 52},  // on the floor, once the tile on it is gone
  };
  for (const EmptyCellCase& c : cases) {
    SCOPED_TRACE(c.cell);
    startSecondGame();
    // Cell 116 lies on 130 and has to be empty before 130 can be taken. It is emptied before the
    // board is copied, so its own place does not count as a change.
    arrange({{116, kara}});
    const plat::Surface before = form->Picture6.surface();
    pressCell(c.cell);
    // Stops here if the pick was refused, as the pixel comparison means nothing without a taken
    // tile.
    ASSERT_EQ(form->hai[c.cell], kara);
    const plat::Surface& after = form->Picture6.surface();
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        // The right and bottom edges are exclusive: for cell 0, x 244 to 295 and y 50 to 88 are
        // inside.
        const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        ASSERT_EQ(after.at(x, y), inside ? plat::kBlack : before.at(x, y)) << x << ", " << y;
      }
    }
    // The middle of the place, (270, 69) for cell 0, is read from the screen to show that the
    // change also reached the window.
    EXPECT_EQ(screen().at(c.x + c.w / 2, c.y + c.h / 2), plat::kBlack);
  }
}

TEST_F(SecondPressTest, ARefusedFirstPickCollapsesWithNothingDrawn) {
  startSecondGame();
  arrange({});
  const plat::Surface before = form->Picture6.surface();
  // No to the retry ends the program, which arrives here as an exception. The fields and the board
  // therefore stay as they were at the refusal, with no restart to overwrite them.
  hb->queueAnswer(kAnswerNo);
  EXPECT_THROW(pressCell(7), ProgramEnded);  // 0 rests on 7 alone
  EXPECT_EQ(form->Picture6.surface(), before);
  // The tile keeps its kind, 3 being what arrange gives the cells it is not told about.
  EXPECT_EQ(form->hai[7], 3);
  EXPECT_EQ(soundsPlayed("a.wav"), 1);
  EXPECT_EQ(soundsPlayed("sentaku.wav"), 0);
}

struct PickCase {
  const char* what;
  std::vector<std::pair<int, int>> cells;  // on a full pile of kind 3
  std::vector<int> presses;
  bool collapses;
};

TEST_F(SecondPressTest, BothPicksAreJudgedByTheSameTable) {
  // A first pick empties its cell before the second is judged. Taking 18 is allowed while 19 still
  // carries 8, but then 19 is refused because 18 is gone. In the same way 0 rests on 7, so 7 is
  // refused while 0 stands and allowed once 0 has been taken.
  const PickCase cases[] = {
      {"18, then 19 of its kind: 8 rested on both", {{18, 20}, {19, 20}}, {18, 19}, true},
      {"18, then 17 of its kind: 7 rested on both", {{18, 20}, {17, 20}}, {18, 17}, true},
      {"19 first, with 18 gone before", {{18, kara}, {19, 20}}, {19}, true},
      {"18, then a free tile of its kind", {{18, 20}, {0, 20}}, {18, 0}, false},
      {"a second pick of another kind, on a free tile", {{0, 20}, {1, 21}}, {0, 1}, true},
      {"a free tile, then 7 of its kind under 0", {{1, 20}, {7, 20}}, {1, 7}, true},
      {"0, then 7 of its kind", {{0, 20}, {7, 20}}, {0, 7}, false},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    startSecondGame();
    arrange(c.cells);
    // Counted after the set-up, since the log already holds the mode question from there.
    const std::size_t questions = hb->questions().size();
    // Answers are queued only where questions will come, so none is left over for the next case.
    if (c.collapses) {
      hb->queueAnswer(kAnswerYes);  // the retry
      hb->queueAnswer(kAnswerYes);  // the second game again
    }
    for (int cell : c.presses) pressCell(cell);
    EXPECT_EQ(hb->questions().size(), questions + (c.collapses ? 2 : 0));
    EXPECT_EQ(form->jotai, c.collapses ? taiki : purei);
    if (!c.collapses) {
      for (int cell : c.presses) EXPECT_EQ(form->hai[cell], kara) << "cell " << cell;
    }
  }
}

TEST_F(SecondPressTest, ASecondPickOffThePileReadsNoCellAndDoesNothing) {
  startSecondGame();
  arrange({{0, 9}});
  pressCell(0);
  for (std::int16_t off : {std::int16_t(-1), hazure, std::int16_t(500)}) {
    // Set directly because a real move would choose the value itself. The three values include one
    // before the start of hai and one past its 137 entries.
    form->pointed = off;
    const plat::Surface board = form->Picture6.surface();
    const State before = state();
    form->nikaimeni();
    EXPECT_EQ(state(), before) << off;
    EXPECT_EQ(form->Picture6.surface(), board) << off;
  }
  // A collapse would have added its retry question, so a count of one also rules that out.
  EXPECT_EQ(hb->questions().size(), 1u);  // the mode question alone
}

TEST_F(SecondPressTest, AfterACollapseAnsweredYesThePressShowsTheRestartedPile) {
  startSecondGame();
  arrange({{0, 1}, {1, 2}});
  pressCell(0);
  hb->queueAnswer(kAnswerYes);
  hb->queueAnswer(kAnswerYes);
  // Kinds 1 and 2 do not match, so the pile collapses and restarts inside this press. The board
  // shown at its end has to be the new face-down one.
  pressCell(1);
  EXPECT_EQ(hb->questions().back().first, "モード選択");
  EXPECT_EQ(form->jotai, taiki);
  for (int c = 0; c < 136; ++c) ASSERT_TRUE(showsBack(screen(), c)) << "cell " << c;
  // The banner is gone from the window.
  EXPECT_EQ(screen().at(300, 260), form->Picture6.surface().at(300, 260));
}

TEST_F(SecondPressTest, AfterTheLastPairTheRankingScreenStaysInFront) {
  startSecondGame();
  // The second argument fills the cells not listed, so these two tiles are the whole pile and
  // taking them ends the game.
  arrange({{60, 9}, {100, 9}}, kara);
  pressCell(60);
  pressCell(100);
  ASSERT_EQ(form->jotai, kuria);
  EXPECT_EQ(form->Picture15.left(), 0);
  // The window's own image has the empty board; the ranking screen covers it.
  EXPECT_EQ(form->window.image().at(400, 300), plat::kBlack);
  const plat::Surface& ranking = form->Picture15.surface();
  // The box's frame is one pixel wide, so surface pixel (600, 480) appears on the screen at (601,
  // 481).
  for (auto [x, y] : {std::pair{600, 480}, {300, 50}, {400, 300}}) {
    EXPECT_EQ(screen().at(x + 1, y + 1), ranking.at(x, y)) << x << ", " << y;
  }
}

}  // namespace
