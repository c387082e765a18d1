// The start of a first game, and what both games' starts share: the resets and the deal.
#include "pile/form1.h"
#include "platform/files.h"

void Form1::start() {
  startPiece("play.mid");
  tokuten = kStartScore;
  resetForPlay();

  deal();

  drawFirstPile();
  boardCopy();
  Timer1.setEnabled(true);
}

// What every game starts from, in both games: play, a full pile, no pick held, no name
// waiting, the rules screen closed. A pick held when the last game collapsed goes here too.
void Form1::resetForPlay() {
  sx = 0;
  sy = 0;
  juni = 0;
  nokori = 136;
  pointed = 0;
  ikkaime = 0;
  ikkaimehai = nashi;
  jotai = purei;
  peji = 0;
}

// Four tiles of each of the 34 kinds, in an order drawn at random: a kind that already has
// its four is drawn again for the same cell.
void Form1::deal() {
  plat::randomize();
  maisu.fill(0);
  for (idx = 0; idx <= 135; ++idx) {
    for (;;) {
      const int k = int(plat::rnd() * 34);
      hai[idx] = std::int16_t(k);
      if (maisu[k] <= 3) {
        ++maisu[k];
        break;
      }
    }
  }
}
