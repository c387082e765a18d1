// Writes the four music pieces: play.mid, help.mid, out.mid and rank.mid.
// Usage: write_music OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "tools/music_pieces.h"
#include "tools/output_folder.h"

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  music::save(music::playPiece(), out + "/play.mid");
  music::save(music::helpPiece(), out + "/help.mid");
  music::save(music::outPiece(), out + "/out.mid");
  music::save(music::rankPiece(), out + "/rank.mid");
  return 0;
}
