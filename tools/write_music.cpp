// Writes the four music pieces: play.mid, help.mid, out.mid and rank.mid.
// Usage: write_music OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "tools/music_pieces.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  music::save(music::playPiece(), out + "/play.mid");
  music::save(music::helpPiece(), out + "/help.mid");
  music::save(music::outPiece(), out + "/out.mid");
  music::save(music::rankPiece(), out + "/rank.mid");
  return 0;
}
