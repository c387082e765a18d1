// The second pile in the board buffer: every cell from its code, or a taken cell's empty
// place, each from the sheet of its orientation.
#include "pile/form1.h"
#include "second/second_pile.h"

// Backs for a face-down pile, faces once dealt.
void Form1::drawSecondPile() {
  for (idx = 0; idx <= 135; ++idx) {
    if (second_pile::placeOf(idx).orientation == second_pile::Orientation::Sideways) {
      yoko();
    } else {
      tate();
    }
    copySecondPileCell(idx);
  }
}

// The empty cell over the tile at `pointed`, covering its place and nothing else.
void Form1::takeSecondPileCell() {
  if (second_pile::placeOf(pointed).orientation == second_pile::Orientation::Sideways) {
    yokoni();
  } else {
    tateni();
  }
  copySecondPileCell(pointed);
}

// The sheet cell at (sx, sy), as the picture choice just set it, to the cell's place.
void Form1::copySecondPileCell(int cell) {
  const second_pile::Place& p = second_pile::placeOf(cell);
  const plat::PictureBox& sheet =
      p.orientation == second_pile::Orientation::Sideways ? Picture17 : Picture1;
  plat::bitBlt(Picture6.surface(), p.x, p.y, p.w, p.h, sheet.surface(), sx, sy, plat::Rop::SrcCopy);
}
