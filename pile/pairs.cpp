// An accepted first pick is held; an accepted second pick removes and scores the pair.
#include "pile/form1.h"
#include "pile/sheets.h"
#include "shell/common.h"

void Form1::kieiti() {
  oto("sentaku.wav", 0);
  boardCopy();
  ikkaimehai = hai[pointed];
  hai[pointed] = kara;
  ikkaime = 1;
  nokori = std::int16_t(nokori - 1);

  // The held tile, always upright, in the first-pick box.
  if (const auto cell = sheets::upright(ikkaimehai)) {
    sx = cell->x;
    sy = cell->y;
  }
  plat::bitBlt(Picture7.surface(), 15, 17, 39, 52, Picture1.surface(), sx, sy,
               plat::Rop::SrcCopy);
  Picture7.refresh();
}

void Form1::kieni() {
  oto("sentaku.wav", 0);
  boardCopy();

  // Honours 50, the flower 80, every other pair 10; never above the starting score.
  if (ikkaimehai >= 27 && ikkaimehai <= 33) {
    tokuten = std::int16_t(tokuten + 50);
  } else if (ikkaimehai == 9) {
    tokuten = std::int16_t(tokuten + 80);
  } else {
    tokuten = std::int16_t(tokuten + 10);
  }
  if (tokuten > kStartScore) tokuten = kStartScore;

  ikkaimehai = nashi;
  hai[pointed] = kara;
  ikkaime = 0;
  nokori = std::int16_t(nokori - 1);
  Picture7.setBackColor(plat::kBlack);
  Picture7.refresh();

  if (nokori == 0) theClear();
}
