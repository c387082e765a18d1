// Start-up and restart of the main window, the board copy and the pointer's cell.
#include "pile/first_pile.h"
#include "pile/form1.h"
#include "platform/files.h"
#include "second/second_pile.h"
#include "shell/common.h"

void Form1::Form1_Load() {
  // 1. The board buffer back to its picture: every tile drawn into it is gone.
  Picture6.setBackColor(plat::kBlack);
  plat::bitBlt(Picture6.surface(), 0, 0, boardPicture.width(), boardPicture.height(),
               boardPicture, 0, 0, plat::Rop::SrcCopy);

  // 2. The sounds are found beside the program.
  apppath = plat::programFolder();
  if (apppath.empty() || apppath.back() != '\\') apppath += '\\';

  // 3. A window the player dragged away comes back to the middle of the screen.
  window.centre();

  // 4-6. The ranking table, and the second game offered while it is unlocked.
  lood();
  readUnlockFile();
  if (uramark == kUnlockMarker) {
    const int answer = plat::msgBox("裏ゲームで遊びますか？", plat::kYesNo | plat::kQuestion,
                                    "モード選択");
    uramode = answer == plat::kAnswerNo ? 0 : 1;
  }

  // 7. No held tile, no score yet.
  Picture7.setBackColor(plat::kBlack);
  Picture7.refresh();
  Picture8.setBackColor(plat::kBlack);
  Picture8.refresh();

  // 8-9. Idle, with the starting score in the first game.
  jotai = taiki;
  if (uramode == 0) {
    tokuten = kStartScore;
    drawScoreBox(tokuten);
  }

  // 10-11. The face-down pile of the game on.
  for (idx = 0; idx <= 135; ++idx) hai[idx] = fuse;
  if (uramode == 0) {
    drawFirstPile();
  } else {
    drawSecondPile();
  }

  // 12. Over whatever the window showed, the collapse banner included.
  boardCopy();
}

// Every cell from its code: backs for a face-down pile, faces once dealt.
void Form1::drawFirstPile() {
  for (idx = 0; idx <= 135; ++idx) {
    tate();
    const first_pile::Place p = first_pile::placeOf(idx);
    plat::bitBlt(Picture6.surface(), p.x, p.y, first_pile::kTileWidth, first_pile::kTileHeight,
                 Picture1.surface(), sx, sy, plat::Rop::SrcCopy);
  }
}

void Form1::boardCopy() {
  plat::bitBlt(window.image(), 0, 0, 793, 545, Picture6.surface(), 0, 0, plat::Rop::SrcCopy);
  window.refresh();
}

void Form1::Form1_MouseMove(std::int16_t, std::int16_t, float X, float Y) {
  pointed = uramode == 0 ? first_pile::hitTest(X, Y) : second_pile::hitTest(X, Y);
}
