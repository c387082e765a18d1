// The start of a second game: the first game's start without its score and its countdown,
// on the pile of upright and sideways tiles.
#include "pile/form1.h"

// The score is left as it stands and no countdown runs: the score box stays black all game.
void Form1::startni() {
  startPiece("play.mid");
  resetForPlay();
  deal();
  drawSecondPile();
  boardCopy();
}
