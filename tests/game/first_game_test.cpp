// A first game: the deal, picks under the removal rule, pair points, the countdown.
#include <gtest/gtest.h>

#include <set>

#include "pile/sheets.h"
#include "tests/game/game_fixture.h"

namespace {

using plat::kAnswerNo;
using plat::kAnswerYes;
using plat::headless::ProgramEnded;

using FirstGameTest = GameTest;

// Counts the kinds over cells 0 to 135; 34 kinds of four tiles fill the 136 cells exactly. `hai`
// has 137 entries, so the last one is no cell and stays out of the count.
TEST_F(FirstGameTest, TheDealHoldsFourOfEveryKind) {
  startGame();
  std::array<int, 34> count{};
  for (int c = 0; c < 136; ++c) {
    // The range checks must stop the test, because the value indexes `count` two lines further on.
    ASSERT_GE(form->hai[c], 0);
    ASSERT_LE(form->hai[c], 33);
    ++count[form->hai[c]];
  }
  for (int k = 0; k < 34; ++k) {
    EXPECT_EQ(count[k], 4) << "kind " << k;
    EXPECT_EQ(form->maisu[k], 4);
  }
  EXPECT_EQ(form->maisu[34], 0);
  // The last cell gets the one kind that had only three.
  int before = 0;
  for (int c = 0; c < 135; ++c) before += form->hai[c] == form->hai[135];
  EXPECT_EQ(before, 3);
  EXPECT_EQ(form->nokori, 136);
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(form->ikkaimehai, nashi);
  EXPECT_EQ(form->pointed, 0);
  EXPECT_TRUE(form->Timer1.enabled());
  EXPECT_TRUE(form->Timer2.enabled());
  EXPECT_EQ(hb->mciCommands(),
            (std::vector<std::string>{"open \"play.mid\" alias bgm", "play bgm"}));
}

// With the pointer over no cell, or `pointed` out of the pile however it got there, a
// press takes nothing, whether a tile is held or not.
TEST_F(FirstGameTest, APressWithPointedOutsideThePileDoesNothing) {
  startGame();
  const auto dealt = form->hai;
  // Both halves of the pick rule are tried: 0 is a press with nothing held, 1 a press that would
  // be the second pick.
  for (const int held : {0, 1}) {
    for (const int pointed : {int(hazure), -1, 137, 5000}) {
      SCOPED_TRACE(std::to_string(held) + " " + std::to_string(pointed));
      form->ikkaime = std::int16_t(held);
      // The held kind is copied from cell 0 without emptying it, so the pile must still equal the
      // deal and `nokori` must stay 136.
      form->ikkaimehai = held ? form->hai[0] : nashi;
      form->pointed = std::int16_t(pointed);
      // Calling the handler directly leaves no event between setting `pointed` and the press that
      // could change it.
      form->Form1_MouseDown(1, 0, 700, 300);
      EXPECT_EQ(form->hai, dealt);
      EXPECT_EQ(form->nokori, 136);
      EXPECT_EQ(form->jotai, purei);
    }
  }
  EXPECT_EQ(soundsPlayed("sentaku.wav") + soundsPlayed("a.wav"), 0);
}

TEST_F(FirstGameTest, TheFacesShowAsDealt) {
  startGame();
  for (int c = 0; c < 136; ++c) {
    const auto p = first_pile::placeOf(c);
    const auto cell = *sheets::upright(form->hai[c]);
    // One pixel inside each tile is compared with the same offset in the sheet's cell for that
    // kind, so a face drawn in the wrong place or from the wrong cell can show up.
    ASSERT_EQ(screen().at(p.x + 19, p.y + 26),
              form->Picture1.surface().at(cell.x + 19, cell.y + 26));
  }
}

TEST_F(FirstGameTest, TwoGamesAfterARestartAreDealtDifferently) {
  startGame();
  const auto first = form->hai;
  // The clock has to move on before the second deal: a deal repeated at the same clock gives the
  // same pile.
  app->runFor(1234);
  form->silence();
  form->Timer1.setEnabled(false);
  form->Form1_Load();
  START();
  EXPECT_NE(first, form->hai);
}

// Without a fresh seed at every deal, every launch would deal the same pile.
TEST_F(FirstGameTest, EachDealIsSeededFromTheClockAsItBegins) {
  startGame();
  std::vector<std::array<std::int16_t, 137>> piles{form->hai};
  form->deal();
  EXPECT_EQ(form->hai, piles[0]) << "dealt again at the clock of START";
  // The waits add up, so the deals fall 1, 101 and 1335 ms after START. The first shows that a
  // single millisecond is enough to change the pile.
  for (int ms : {1, 100, 1234}) {
    app->runFor(ms);
    form->deal();
    // Copied before the next call, since `deal` writes over `hai`.
    const auto pile = form->hai;
    form->deal();
    EXPECT_EQ(form->hai, pile) << "dealt twice " << ms << " ms later";
    for (const auto& earlier : piles) EXPECT_NE(pile, earlier) << ms << " ms later";
    piles.push_back(pile);
  }
}

TEST_F(FirstGameTest, PressesThatPickNothing) {
  startGame();
  // A left press on cell 0 would take this tile, so only the button or the place can be what stops
  // the cases below.
  arrange({{0, 9}, {1, 9}});
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"right button", [&] { pressCell(0, 2); }},
      {"middle button", [&] { pressCell(0, 4); }},
      {"over no cell", [&] {
         hb->click(form->window, 640, 20);
         app->doEvents();
       }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(form->ikkaime, 0) << c.what;
    EXPECT_EQ(form->hai[0], 9) << c.what;
    EXPECT_EQ(form->nokori, 136) << c.what;
  }
  EXPECT_TRUE(hb->soundLog().empty());
}

TEST_F(FirstGameTest, NoPickOutsidePlay) {
  startUp();
  pressCell(0);  // the face-down pile in taiki
  EXPECT_EQ(form->hai[0], fuse);
  EXPECT_EQ(form->ikkaime, 0);
}

TEST_F(FirstGameTest, APressActsOnTheCellOfTheLastMove) {
  startGame();
  arrange({{0, 9}, {5, 9}});
  // Cells of this row are 39 pixels apart from x 88, so x 286 is 3 pixels into cell 5. The move is
  // handled on its own before the press is sent.
  hb->moveMouse(form->window, 88 + 39 * 5 + 3, 60);
  app->doEvents();
  // The press lands elsewhere (the pointer does not move before it).
  hb->press(form->window, 88 + 39 * 5 + 3, 60);
  hb->release(form->window, 88 + 39 * 5 + 3, 60);
  app->doEvents();
  EXPECT_EQ(form->hai[5], kara);
}

TEST_F(FirstGameTest, AFirstPickIsHeldAndShownAndTheCellGoesBlack) {
  startGame();
  arrange({{3, 27}, {7, 27}});
  pressCell(3);
  EXPECT_EQ(form->ikkaime, 1);
  EXPECT_EQ(form->ikkaimehai, 27);
  EXPECT_EQ(form->hai[3], kara);
  // The count falls with each tile taken, not with each pair: 136, 135, then 134.
  EXPECT_EQ(form->nokori, 135);
  EXPECT_TRUE(cellIsEmptyInBoard(3));
  EXPECT_EQ(soundsPlayed("sentaku.wav"), 1);
  // The held tile in the first-pick box at (15, 17), from the upright sheet.
  const auto cell = *sheets::upright(27);
  EXPECT_EQ(form->Picture7.surface().at(15 + 19, 17 + 26),
            form->Picture1.surface().at(cell.x + 19, cell.y + 26));
  EXPECT_EQ(form->Picture7.surface().at(5, 5), plat::kBlack);

  // The held tile's own place again, and another button: nothing.
  pressCell(3);
  pressCell(7, 2);
  EXPECT_EQ(form->ikkaime, 1);
  EXPECT_EQ(form->nokori, 135);

  // The pair.
  pressCell(7);
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(form->ikkaimehai, nashi);
  EXPECT_EQ(form->nokori, 134);
  EXPECT_EQ(form->hai[7], kara);
  EXPECT_EQ(soundsPlayed("sentaku.wav"), 2);
  EXPECT_EQ(form->Picture7.surface().at(15 + 19, 17 + 26), plat::kBlack);
}

// `before` and `after` are the scores around the removal of one pair of `kind`.
struct PointCase {
  int kind;
  int before;
  int after;
};

TEST_F(FirstGameTest, PairPointsAndTheirCap) {
  // Kind 9 adds 80 (1500 to 1580), kind 33 adds 50, kinds 10 and 0 add 10. The sum stops at 2000,
  // so kind 26 from 1995 gains only 5.
  const PointCase cases[] = {
      {27, 1980, 2000}, {33, 1500, 1550}, {9, 2000, 2000}, {9, 1500, 1580},
      {10, 1500, 1510}, {0, 100, 110},    {26, 1995, 2000},
  };
  startGame();
  for (const PointCase& c : cases) {
    arrange({{0, c.kind}, {1, c.kind}});
    form->tokuten = std::int16_t(c.before);
    pressCell(0);
    pressCell(1);
    EXPECT_EQ(form->tokuten, c.after) << "kind " << c.kind;
  }
}

TEST_F(FirstGameTest, ThePairsScoreShowsAtTheNextTickLessOne) {
  startGame();
  arrange({{0, 9}, {1, 9}});
  // 50 ms here and 60 ms below cross the 100 ms tick once, so exactly one point comes off 1580.
  app->runFor(50);
  form->tokuten = 1500;
  pressCell(0);
  pressCell(1);
  EXPECT_EQ(form->tokuten, 1580);
  app->runFor(60);
  EXPECT_EQ(form->tokuten, 1579);
}

TEST_F(FirstGameTest, BoardBufferUnchangedByAFailedPick) {
  startGame();
  arrange({});
  const plat::Surface before = form->Picture6.surface();
  // No ends the program by an exception, leaving the board as the collapse left it. Yes would
  // restart and turn the pile face down, and the comparison would say nothing about the pick.
  hb->queueAnswer(kAnswerNo);
  EXPECT_THROW(pressCell(43), ProgramEnded);  // 27 rests on 43 alone
  EXPECT_EQ(form->Picture6.surface(), before);
  EXPECT_EQ(form->hai[43], 3);
}

// `cells` are the tiles laid by `arrange`; `presses` are made in order and the last one must bring
// the collapse.
struct CollapseCase {
  const char* what;
  std::vector<std::pair<int, int>> cells;
  std::vector<int> presses;
};

TEST_F(FirstGameTest, EveryWayToCollapse) {
  // The second case differs in kind (1, then 2). The third uses kind 8 twice, so the match is good
  // and only the support can fail.
  const CollapseCase cases[] = {
      {"a broken support", {}, {57}},
      {"a second pick of another kind, even on a cap tile", {{20, 1}, {2, 2}}, {20, 2}},
      {"a second pick that breaks a support", {{44, 8}, {45, 8}}, {44, 45}},
  };
  for (const CollapseCase& c : cases) {
    SCOPED_TRACE(c.what);
    startGame();
    arrange(c.cells);
    // Yes returns the form to idle, which lets the next case start a game in the same test.
    hb->queueAnswer(kAnswerYes);
    // Questions pile up over the cases, so each is measured from its own starting count.
    const std::size_t questions = hb->questions().size();
    for (int cell : c.presses) pressCell(cell);
    ASSERT_EQ(hb->questions().size(), questions + 1);
    EXPECT_EQ(hb->questions().back().first, "ＲＥＴＲＹ");
    EXPECT_EQ(hb->questions().back().second, "もう一度挑戦しますか？");
    EXPECT_EQ(form->jotai, taiki);
    EXPECT_EQ(form->hai[0], fuse);
  }
}

}  // namespace
