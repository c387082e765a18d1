// The rules screen: HELP and its END in every phase, the pages NEXT turns, what they show,
// and that nothing under the screen can be reached while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "platform/text.h"
#include "tests/game/game_fixture.h"

namespace {

using Commands = std::vector<std::string>;

const std::string kOpenHelp = "open \"help.mid\" alias bgm";
const std::string kOpenPlay = "open \"play.mid\" alias bgm";

class RulesScreenTest : public GameTest {
 protected:
  void HELP() { clickControl(form->Picture10, 45, 19); }
  void NEXT() { clickControl(form->Picture5, 45, 19); }
  void rulesEND() { clickControl(form->Picture3, 45, 19); }
  const plat::Surface& page() { return form->Picture2.surface(); }
  // Whether the window shows the surface's rectangle, which lies on it one pixel further in.
  bool windowShows(const plat::Surface& s, int x, int y, int w, int h) {
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        if (screen().at(px + 1, py + 1) != s.at(px, py)) return false;
      }
    }
    return true;
  }

  // Where the rules screen stands, and its two buttons.
  void expectScreenAt(int left, int top) {
    EXPECT_EQ(form->Picture2.left(), left);
    EXPECT_EQ(form->Picture2.top(), top);
  }
  void expectButtons(bool nextShown, int endLeft) {
    EXPECT_EQ(form->Picture5.visible(), nextShown);
    EXPECT_EQ(form->Picture5.left(), 488);
    EXPECT_EQ(form->Picture5.top(), 488);
    EXPECT_EQ(form->Picture3.left(), endLeft);
    EXPECT_EQ(form->Picture3.top(), 488);
  }
};

// ---- HELP and rules END by phase

struct PhaseCase {
  const char* name;
  std::int16_t phase;
  int uramode;
  std::int16_t peji;
  bool lastPageButtons;  // NEXT hidden and rules END at 360 before HELP
  bool timer1, timer2;
  // after HELP
  std::int16_t helpPhase, helpPeji;
  Commands helpMusic;
  bool helpTimer1, helpTimer2;
  // after rules END
  std::int16_t endPhase, endPeji;
  Commands endMusic;
  bool endTimer1, endTimer2;
  bool buttonsBack;  // NEXT shown and rules END at 208 again
};

const Commands kNone;
const Commands kHelpFromIdle = {kOpenHelp, "play bgm"};
const Commands kHelpFromPlay = {"stop bgm", "close bgm", kOpenHelp, "play bgm"};
const Commands kBackToIdle = {"stop bgm", "close bgm"};
const Commands kBackToPlay = {"stop bgm", "close bgm", kOpenPlay, "play bgm"};

const PhaseCase kPhaseCases[] = {
    {"taiki", taiki, 0, 0, false, false, false,  //
     setsumei, 1, kHelpFromIdle, false, true,    //
     taiki, 0, kBackToIdle, false, false, true},
    {"purei", purei, 0, 0, false, true, true,     //
     setsumeichu, 1, kHelpFromPlay, false, true,  //
     purei, 0, kBackToPlay, true, true, true},
    {"purei_second_game", purei, 1, 0, false, false, true,  //
     setsumeichu, 1, kHelpFromPlay, false, true,            //
     purei, 0, kBackToPlay, false, true, true},
    {"ranku", ranku, 0, 0, false, false, false,  //
     ranku, 0, kNone, false, false,              //
     ranku, 0, kNone, false, false, false},
    {"rankuchu", rankuchu, 0, 0, false, false, true,  //
     rankuchu, 0, kNone, false, true,                 //
     rankuchu, 0, kNone, false, true, false},
    {"nyuryoku", nyuryoku, 0, 0, false, false, true,  //
     nyuryoku, 0, kNone, false, true,                 //
     nyuryoku, 0, kNone, false, true, false},
    {"kuria_after_the_last_page", kuria, 0, 4, true, false, true,  //
     kuria, 4, kNone, false, true,                                 //
     kuria, 4, kNone, false, true, false},
    {"setsumei", setsumei, 0, 3, false, false, true,  //
     setsumei, 3, kNone, false, true,                 //
     taiki, 0, kBackToIdle, false, false, true},
    {"setsumeichu_on_the_last_page", setsumeichu, 0, 4, true, false, true,  //
     setsumeichu, 4, kNone, false, true,                                    //
     purei, 0, kBackToPlay, true, true, true},
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
  *os << c.name;
}

class RulesPhaseTest : public RulesScreenTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(RulesPhaseTest, HelpAndRulesEnd) {
  const PhaseCase& c = GetParam();
  startUp();
  form->jotai = c.phase;
  form->uramode = std::int16_t(c.uramode);
  form->peji = c.peji;
  form->Timer1.setEnabled(c.timer1);
  form->Timer2.setEnabled(c.timer2);
  if (c.lastPageButtons) {
    form->Picture5.setVisible(false);
    form->Picture3.setLeft(360);
  }
  const plat::Surface before = page();
  hb->clearMciLog();

  HELP();
  expectScreenAt(0, 0);
  EXPECT_EQ(form->jotai, c.helpPhase);
  EXPECT_EQ(form->peji, c.helpPeji);
  EXPECT_EQ(hb->mciCommands(), c.helpMusic);
  EXPECT_EQ(form->Timer1.enabled(), c.helpTimer1);
  EXPECT_EQ(form->Timer2.enabled(), c.helpTimer2);
  // Only an opening draws a page; otherwise the screen shows what it held.
  const bool opened = c.phase == taiki || c.phase == purei;
  EXPECT_EQ(page() == before, !opened);
  expectButtons(!c.lastPageButtons, c.lastPageButtons ? 360 : 208);
  hb->clearMciLog();

  rulesEND();
  expectScreenAt(858, 0);
  EXPECT_EQ(form->jotai, c.endPhase);
  EXPECT_EQ(form->peji, c.endPeji);
  EXPECT_EQ(hb->mciCommands(), c.endMusic);
  EXPECT_EQ(form->Timer1.enabled(), c.endTimer1);
  EXPECT_EQ(form->Timer2.enabled(), c.endTimer2);
  const bool lastPage = c.lastPageButtons && !c.buttonsBack;
  expectButtons(!lastPage, lastPage ? 360 : 208);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, RulesPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A visit during play

TEST_F(RulesScreenTest, HelpDuringAFirstGamePausesItAndRulesEndResumesIt) {
  startGame();
  hb->setPieceLength("help.mid", 1500);
  arrange({{0, 9}, {1, 9}});
  form->tokuten = 1500;  // room for the pair's points
  pressCell(0);
  app->runFor(300);
  const int s = form->tokuten;
  ASSERT_EQ(form->ikkaime, 1);
  const plat::Surface held = form->Picture7.surface();
  const plat::Surface scoreBox = form->Picture8.surface();
  hb->clearMciLog();

  HELP();
  EXPECT_EQ(hb->mciCommands(), kHelpFromPlay);
  EXPECT_EQ(hb->openPiece(), "help.mid");
  app->runFor(60000);
  EXPECT_EQ(form->tokuten, s);
  // The music loop goes on: the short piece has been replayed and sounds.
  const Commands during = hb->mciCommands();
  EXPECT_NE(std::find(during.begin(), during.end(), "play bgm from 0"), during.end());
  EXPECT_TRUE(hb->pieceSounding());
  hb->clearMciLog();

  rulesEND();
  EXPECT_EQ(hb->mciCommands(), kBackToPlay);
  EXPECT_EQ(hb->openPiece(), "play.mid");
  EXPECT_EQ(form->tokuten, s);
  EXPECT_EQ(form->ikkaime, 1);
  EXPECT_EQ(form->ikkaimehai, 9);
  EXPECT_EQ(form->Picture7.surface(), held);
  EXPECT_EQ(form->Picture8.surface(), scoreBox);
  app->runFor(100);
  EXPECT_EQ(form->tokuten, s - 1);
  // The held pick still pairs.
  pressCell(1);
  EXPECT_EQ(form->ikkaime, 0);
  EXPECT_EQ(form->hai[1], kara);
  EXPECT_EQ(form->tokuten, s - 1 + 80);
}

TEST_F(RulesScreenTest, NothingUnderTheScreenCanBeReached) {
  startUp();
  struct Place {
    const char* what;
    int x, y;
  };
  const auto cell = [](int c) {
    const auto p = first_pile::placeOf(c);
    return std::pair{p.x + 19, p.y + 26};
  };
  const Place places[] = {
      {"the cap tile", cell(0).first, cell(0).second},
      {"a tile in the middle", cell(60).first, cell(60).second},
      {"START", 672 + 45, 336 + 19},
      {"HELP", 672 + 45, 384 + 19},
      {"RANK", 672 + 45, 432 + 19},
      {"END", 672 + 45, 496 + 19},
      {"the first-pick box", 700, 60},
      {"the screen's corner", 791, 544},
  };
  for (const std::int16_t phase : {taiki, purei}) {
    if (phase == purei) START();
    HELP();
    const auto pile = form->hai;
    const plat::Surface shown = page();
    const int sounds = int(hb->soundLog().size());
    for (const Place& p : places) {
      SCOPED_TRACE(p.what);
      hb->click(form->window, p.x, p.y);
      EXPECT_NO_THROW(app->doEvents());
      // A pick would act on the cell under the pointer when the screen came: cell 0.
      EXPECT_EQ(form->pointed, 0);
      EXPECT_EQ(form->hai, pile);
      EXPECT_EQ(form->ikkaime, 0);
      EXPECT_EQ(int(hb->soundLog().size()), sounds);
      EXPECT_EQ(form->jotai, phase == taiki ? setsumei : setsumeichu);
      EXPECT_EQ(form->peji, 1);
      EXPECT_EQ(page(), shown);
      EXPECT_EQ(form->Picture15.left(), 864);
      expectScreenAt(0, 0);
    }
    rulesEND();
  }
}

// ---- The pages

TEST_F(RulesScreenTest, NextTurnsThePagesAndEveryOpeningStartsAtPageOne) {
  startUp();
  HELP();
  const plat::Surface page1 = page();
  // The window shows the screen over everything, the side panel included.
  EXPECT_TRUE(windowShows(page(), 0, 0, 790, 480));
  EXPECT_TRUE(windowShows(page(), 600, 480, 190, 63));

  // Each click's pressed look is gone before the page turns.
  const plat::Surface nextFace = form->Picture5.surface();
  plat::Surface faceAtClick;
  const auto next = form->Picture5.onClick;
  form->Picture5.onClick = [&] {
    faceAtClick = form->Picture5.surface();
    next();
  };
  for (const std::int16_t p : {2, 3, 4}) {
    NEXT();
    EXPECT_EQ(form->peji, p);
    EXPECT_EQ(faceAtClick, nextFace);
    expectButtons(p < 4, p < 4 ? 208 : 360);
  }
  EXPECT_EQ(form->jotai, setsumei);

  rulesEND();
  expectButtons(true, 208);
  HELP();
  EXPECT_EQ(form->peji, 1);
  EXPECT_EQ(page(), page1);
  expectButtons(true, 208);

  NEXT();
  rulesEND();
  HELP();
  EXPECT_EQ(form->peji, 1);
  EXPECT_EQ(page(), page1);
}

// Whether the page shows the upright sheet's picture of the kind with its top left at (x, y).
bool tileAt(const plat::Surface& page, const plat::Surface& sheet, int x, int y, int kind) {
  const int sx = 39 * (kind % 9), sy = 52 * (kind / 9);
  for (int dy = 0; dy < 52; ++dy) {
    for (int dx = 0; dx < 39; ++dx) {
      if (page.at(x + dx, y + dy) != sheet.at(sx + dx, sy + dy)) return false;
    }
  }
  return true;
}

struct Tile {
  int x, y, kind;
};

struct Line {
  int x, y;
  double points;
  plat::Pixel colour;
  const char* text;
};

// Whether the page shows the line in its place: the same pixels as the line printed alone
// on a black page of its size, clipped at the right edge, in the line's band.
bool lineAt(const plat::Surface& page, const Line& l) {
  plat::Surface alone(page.width(), page.height(), plat::kBlack);
  plat::drawText(alone, l.x, l.y, l.text, l.points, l.colour);
  const int right = std::min(page.width(), l.x + plat::textWidth(l.text, l.points));
  bool inked = false;
  for (int y = l.y; y < l.y + plat::lineHeight(l.points); ++y) {
    for (int x = l.x; x < right; ++x) {
      if (page.at(x, y) != alone.at(x, y)) return false;
      inked = inked || alone.at(x, y) == l.colour;
    }
  }
  return inked;
}

struct PageCase {
  std::vector<Tile> tiles;
  std::vector<Line> lines;
};

TEST_F(RulesScreenTest, EachPageShowsItsTilesAndLines) {
  using plat::kWhite;
  using plat::kYellow;
  const PageCase pages[] = {
      {{{100, 300, 1},
        {139, 300, 2},
        {178, 300, 10},
        {119, 352, 21},
        {158, 352, 9},
        {197, 352, 0},
        {380, 300, 0},
        {520, 300, 9},
        {595, 300, 10}},
       {{210, 30, 24, kWhite, "「蓮霧堂」ルール説明"},
        {10, 165, 12, kWhite,
         "１．先ず１枚の牌を左クリックで選択し、それと同じ種類の牌を左クリックすることで牌を取"
         "っていきます。"},
        {10, 240, 12, kWhite,
         "４．したがって、取り方によっては牌はバランスを崩し､山が崩れてームオーバーになってしま"
         "います。"},
        {300, 300, 12, kYellow, "左の場合、"},
        {643, 300, 12, kYellow, "を支えるため、"},
        {300, 360, 12, kYellow, "山は崩れることはありません。"}}},
      {{{100, 50, 1},
        {139, 50, 2},
        {178, 50, 10},
        {119, 102, 21},
        {158, 102, 9},
        {197, 102, 0},
        {360, 50, 21},
        {540, 50, 1}},
       {{300, 50, 12, kYellow, "しかし"},
        {587, 50, 12, kYellow, "を支える牌がなくなるため、"},
        {10, 200, 12, kWhite,
         "５．２枚目の牌を指定する時に１枚目と違う種類の牌を指定してもゲームオーバーです｡ "},
        {10, 225, 12, kWhite, "    １枚目に取った牌は画面右上のウィンドウに表示されます｡ "},
        {10, 275, 12, kWhite, "７．すべての牌を取り除くとクリアです。"}}},
      {{{50, 180, 9},
        {50, 250, 27},
        {89, 250, 28},
        {128, 250, 29},
        {167, 250, 30},
        {206, 250, 31},
        {245, 250, 32},
        {284, 250, 33}},
       {{3, 10, 18, kWhite, "［得点について］"},
        {15, 135, 12, kWhite, "    得点は以下のとおり。"},
        {100, 190, 20, kWhite, "80点"},
        {335, 260, 20, kWhite, "50点"},
        {50, 330, 20, kWhite, "その他の牌  10点"}}},
      {{},
       {{10, 50, 20, kWhite, "以上でルール説明は終わりです。"},
        {160, 300, 30, kWhite, "それでは健闘を祈ります！"}}},
  };
  startUp();
  HELP();
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    if (p > 1) NEXT();
    ASSERT_EQ(form->peji, p);
    for (const Tile& t : pages[p - 1].tiles) {
      EXPECT_TRUE(tileAt(page(), form->Picture1.surface(), t.x, t.y, t.kind)) << t.x << ", " << t.y;
    }
    for (const Line& l : pages[p - 1].lines) EXPECT_TRUE(lineAt(page(), l)) << l.text;
  }
}

// The colours of a rectangle of the page.
std::set<plat::Pixel> coloursIn(const plat::Surface& s, int x, int y, int w, int h) {
  std::set<plat::Pixel> colours;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) colours.insert(s.at(px, py));
  }
  return colours;
}

TEST_F(RulesScreenTest, EveryPageIsDrawnOnAWipedScreen) {
  startUp();
  HELP();
  NEXT();
  // Below rule 7 page 2 holds nothing: none of page 1's tiles at y 300 and 352.
  EXPECT_EQ(coloursIn(page(), 0, 292, page().width(), page().height() - 292),
            std::set<plat::Pixel>{plat::kBlack});
  NEXT();
  EXPECT_EQ(form->idx, 0);  // the honours' loop leaves it so
  NEXT();
  // Page 4 is text alone, in the white page 3 set.
  EXPECT_EQ(coloursIn(page(), 0, 0, page().width(), page().height()),
            (std::set<plat::Pixel>{plat::kBlack, plat::kWhite}));
}

TEST_F(RulesScreenTest, APageOutsideOneToFourIsBlack) {
  startUp();
  HELP();
  for (const int p : {0, 5, -1, int(std::numeric_limits<std::int16_t>::max()),
                      int(std::numeric_limits<std::int16_t>::min())}) {
    SCOPED_TRACE(p);
    NEXT();  // something on the screen to wipe
    form->peji = std::int16_t(p);
    form->herupu();
    EXPECT_EQ(coloursIn(page(), 0, 0, page().width(), page().height()),
              std::set<plat::Pixel>{plat::kBlack});
    expectButtons(true, 208);
    EXPECT_EQ(form->peji, p);
    form->peji = 0;
  }
}

// ---- After a clear

TEST_F(RulesScreenTest, HelpAfterAClearOnlyComesOverTheRankingScreen) {
  startUp();
  HELP();
  const plat::Surface page1 = page();
  rulesEND();
  START();
  arrange({{0, 0}, {1, 0}}, kara);
  form->nokori = 2;
  form->tokuten = 1500;
  pressCell(0);
  // The last pick, and HELP pressed while the pause holds the program: the clear drops it
  // with the rest of the input that waited.
  const auto p = first_pile::placeOf(1);
  hb->click(form->window, p.x + 19, p.y + 26);
  hb->click(form->window, 672 + 45, 384 + 19);
  app->doEvents();
  ASSERT_EQ(form->jotai, nyuryoku);
  expectScreenAt(858, 0);
  // HELP's own rule in that phase, should it run there all the same.
  form->Picture10_Click();
  app->doEvents();
  expectScreenAt(0, 0);
  EXPECT_EQ(form->Picture15.left(), 0);  // under the rules screen
  EXPECT_EQ(form->peji, 0);
  EXPECT_EQ(page(), page1);
  EXPECT_EQ(hb->openPiece(), "rank.mid");
  // Beside the ranking labels, where page 1's rules run.
  EXPECT_TRUE(windowShows(page1, 400, 160, 80, 100));

  hb->typeText(form->window, "蓮");
  app->doEvents();
  rulesEND();
  expectScreenAt(858, 0);
  EXPECT_EQ(form->jotai, nyuryoku);
  EXPECT_EQ(hb->openPiece(), "rank.mid");
  expectButtons(true, 208);
  EXPECT_TRUE(windowShows(form->Picture15.surface(), 400, 160, 80, 100));
  hb->typeText(form->window, "霧");
  app->doEvents();
  const int row = form->juni - 1;
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(form->jotai, kuria);
  EXPECT_EQ(form->Label3[row].caption(), "蓮霧");
}

}  // namespace
