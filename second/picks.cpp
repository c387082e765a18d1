// A press on the second pile: a first pick, the second pick of a pair, or nothing. Any
// mouse button picks, and every press during play ends by showing the board buffer.
#include "pile/form1.h"
#include "second/second_pile.h"

void Form1::mdni() {
  // The phase is looked at once: a press that collapsed or cleared the pile still ends
  // with the copy below.
  if (jotai != purei) return;

  if (pointed >= 0 && pointed <= 135) {
    const int t = pointed;
    if (ikkaime == 0 && hai[t] != kara) {
      if (!second_pile::mayTake(hai, t)) {
        kuzureru();
      } else {
        takeSecondPileCell();
        kieiti();
      }
    } else if (ikkaime == 1 && hai[t] != kara && hai[t] == ikkaimehai) {
      nikaimeni();
    } else if (ikkaime == 1 && hai[t] != kara) {
      // Another kind than the held one: the pile falls, whatever holds the tile.
      kuzureru();
    }
    // An empty cell, the held tile's own place included: nothing.
  }

  // After a restart this shows the face-down pile the restart drew already; after the clear
  // it goes under the ranking screen, which stays in front.
  boardCopy();
}

void Form1::nikaimeni() {
  const int t = pointed;
  if (t < 0 || t > 135) return;
  // The first tile of the pair is already gone when the rule looks.
  if (!second_pile::mayTake(hai, t)) {
    kuzureru();
    return;
  }
  takeSecondPileCell();
  kieni();
}
