// A press on the pile: a first pick, the second pick of a pair, or nothing.
#include "pile/first_pile.h"
#include "pile/form1.h"

void Form1::Form1_MouseDown(std::int16_t Button, std::int16_t, float, float) {
  if (uramode != 0) {
    mdni();  // the second pile makes every check itself, the button's included
    return;
  }
  if (jotai != purei) return;
  if (Button != 1) return;
  if (pointed < 0 || pointed > 135) return;

  const int t = pointed;
  if (ikkaime == 0 && hai[t] != kara) {
    if (!first_pile::mayTake(hai, t)) {
      kuzureru();
      return;
    }
    takeFirstPileCell();
    kieiti();
  } else if (ikkaime == 1 && hai[t] != kara && hai[t] == ikkaimehai) {
    nikaime();
  } else if (ikkaime == 1 && hai[t] != kara) {
    // Another kind than the held one: the pile falls, whatever holds the tile.
    kuzureru();
  }
  // An empty cell, the held tile's own place included: nothing.
}

void Form1::nikaime() {
  // The first tile of the pair is already gone when the rule looks.
  if (!first_pile::mayTake(hai, pointed)) {
    kuzureru();
    return;
  }
  takeFirstPileCell();
  kieni();
}

// The empty cell over the tile at `pointed`: on the black board it vanishes.
void Form1::takeFirstPileCell() {
  tateni();
  const first_pile::Place p = first_pile::placeOf(pointed);
  plat::bitBlt(Picture6.surface(), p.x, p.y, first_pile::kTileWidth, first_pile::kTileHeight,
               Picture1.surface(), sx, sy, plat::Rop::SrcCopy);
}
