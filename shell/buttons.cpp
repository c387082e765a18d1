// The side buttons START and RANK, and the pressed look every image button shares.
#include "pile/form1.h"

void Form1::Picture9_Click() {
  if (jotai != taiki) return;
  if (uramode == 0) {
    start();
  } else {
    startni();
  }
}

void Form1::Picture11_Click() {
  showRankingScreen();
  Timer1.setEnabled(false);
  if (jotai == taiki) {
    jotai = ranku;
  } else if (jotai == purei) {
    jotai = rankuchu;  // the music of play goes on under the ranking
  }
}

// The button's face goes to the press buffer and a black frame about three pixels thick
// is drawn on it until the release.
void Form1::pressLook(plat::PictureBox& b) {
  plat::bitBlt(Picture13.surface(), 0, 0, 91, 39, b.surface(), 0, 0, plat::Rop::SrcCopy);
  framedButton = &b;
  plat::Surface& face = b.surface();
  face.drawBox(0, 0, 89, 37, plat::kBlack);
  face.drawBox(1, 1, 88, 36, plat::kBlack);
  face.drawBox(2, 2, 87, 35, plat::kBlack);
  b.refresh();
}

// The press buffer is shared: a button whose press drew no frame would take another's face.
void Form1::releaseLook(plat::PictureBox& b) {
  if (framedButton != &b) return;
  framedButton = nullptr;
  plat::bitBlt(b.surface(), 0, 0, 91, 39, Picture13.surface(), 0, 0, plat::Rop::SrcCopy);
  b.refresh();
}
