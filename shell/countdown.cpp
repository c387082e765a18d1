// The first game's score falls a point every tick; the score box shows it.
#include <string>

#include "pile/form1.h"

void Form1::Timer1_Timer() {
  tokuten = std::int16_t(tokuten - 1);
  if (tokuten <= 0) {
    Timer1.setEnabled(false);
    tokuten = 0;
    drawScoreBox(0);
    kuzureru();
    return;
  }
  drawScoreBox(tokuten);
}

// The figures right-aligned to x 66 (a half-width figure is 16 pixels at 24 points, the
// sign's blank first) and one score stick per full 100 points.
void Form1::drawScoreBox(std::int16_t s) {
  Picture8.setBackColor(plat::kBlack);
  Picture8.foreColor = plat::kWhite;
  Picture8.currentX = s >= 1000 ? -13 : s >= 100 ? 3 : s >= 10 ? 19 : 35;
  Picture8.currentY = 2;
  Picture8.fontSize = 24;
  Picture8.print(" " + std::to_string(s) + " ");
  for (int i = 0; i <= s / 100 - 1; ++i) {
    plat::bitBlt(Picture8.surface(), 10, 37 + 7 * i, 48, 6, Picture14.surface(), 0, 0,
                 plat::Rop::SrcCopy);
  }
  Picture8.refresh();
}
