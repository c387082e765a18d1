// The four pieces of the game's music, each an original composition.
#pragma once

#include "tools/midi.h"

namespace music {

Song playPiece();  // lively, the music of play
Song helpPiece();  // calm, for the rules
Song outPiece();   // short and sad, after a collapse
Song rankPiece();  // a fanfare for the ranking

}  // namespace music
