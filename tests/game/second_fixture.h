// The main window with the second game unlocked and chosen at the mode question.
#pragma once

#include "second/second_pile.h"
#include "tests/game/game_fixture.h"

class SecondGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    writeFile("deta/ura.ren", kUnlocked);
  }

  // Start-up with Yes to the mode question: the second pile, face down.
  void startUpSecond() {
    hb->queueAnswer(plat::kAnswerYes);
    startUp();
    ASSERT_EQ(form->uramode, 1);
  }
  void startSecondGame() {
    startUpSecond();
    START();
    ASSERT_EQ(form->jotai, purei);
  }

  static const second_pile::Place& place(int cell) { return second_pile::placeOf(cell); }

  // The pointer to a cell's middle, then a press and release there.
  void pressCell(int cell, int button = 1) {
    const auto& p = place(cell);
    hb->click(form->window, p.x + p.w / 2, p.y + p.h / 2, button);
    app->doEvents();
  }

  // Every cell of kind `filler` (kara for an emptied pile), the cells named holding their
  // kinds; drawn face up, taken cells black, and shown.
  void arrange(const std::vector<std::pair<int, int>>& cells, int filler = 3) {
    form->hai.fill(std::int16_t(filler));
    for (auto [cell, kind] : cells) form->hai[cell] = std::int16_t(kind);
    int present = 0;
    for (form->idx = 0; form->idx <= 135; ++form->idx) {
      const auto& p = place(form->idx);
      const bool sideways = p.orientation == second_pile::Orientation::Sideways;
      if (form->hai[form->idx] == kara) {
        sideways ? form->yokoni() : form->tateni();
      } else {
        sideways ? form->yoko() : form->tate();
        ++present;
      }
      const plat::Surface& sheet = (sideways ? form->Picture17 : form->Picture1).surface();
      plat::bitBlt(form->Picture6.surface(), p.x, p.y, p.w, p.h, sheet, form->sx, form->sy,
                   plat::Rop::SrcCopy);
    }
    form->nokori = std::int16_t(present);
    form->boardCopy();
  }

  // Where kind k lies in the sheet of the orientation (the sideways sheet is the upright one
  // turned a quarter left).
  static std::pair<int, int> sheetCell(second_pile::Orientation o, int k) {
    if (o == second_pile::Orientation::Upright) return {39 * (k % 9), 52 * (k / 9)};
    return {52 * (k / 9), 312 - 39 * (k % 9)};
  }
  static constexpr std::pair<int, int> kUprightBack{312, 156};
  static constexpr std::pair<int, int> kSidewaysBack{156, 0};

  // Whether the cell's place on `s` holds the sheet cell at `at` of its orientation's sheet.
  bool shows(const plat::Surface& s, int cell, std::pair<int, int> at) {
    const auto& p = place(cell);
    const plat::Surface& sheet =
        (p.orientation == second_pile::Orientation::Sideways ? form->Picture17 : form->Picture1)
            .surface();
    for (int dy = 0; dy < p.h; ++dy) {
      for (int dx = 0; dx < p.w; ++dx) {
        if (s.at(p.x + dx, p.y + dy) != sheet.at(at.first + dx, at.second + dy)) return false;
      }
    }
    return true;
  }
  bool showsBack(const plat::Surface& s, int cell) {
    const bool sideways = place(cell).orientation == second_pile::Orientation::Sideways;
    return shows(s, cell, sideways ? kSidewaysBack : kUprightBack);
  }

  static constexpr const char* kUnlocked = "\"qoxupa\"\r\n";
};
