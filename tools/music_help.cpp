// The music of the rules screen: a slow shakuhachi air in G over koto and a warm pad.
// 16 bars at 72 beats a minute, about 53 seconds; the last bar lets the chord ring.
#include <string_view>
#include <vector>

#include "tools/music_pieces.h"

namespace music {

namespace {

struct Harmony {
  std::string_view koto;  // five notes, low to high, broken slowly
  std::string_view pad;
  std::string_view bass;
};

const Harmony kG{"g3 d4 g4 b4 d5", "g3 b3 d4", "g2"};
const Harmony kEm{"e3 b3 e4 g4 b4", "g3 b3 e4", "e2"};
const Harmony kC{"c4 g4 c5 e5 g5", "g3 c4 e4", "c3"};
const Harmony kD{"d4 a4 d5 f#5 a5", "f#3 a3 d4", "d3"};
const Harmony kBm{"b3 f#4 b4 d5 f#5", "f#3 b3 d4", "b2"};

const std::vector<const Harmony*> kHarmonies = {&kG,  &kEm, &kC, &kD, &kG, &kBm, &kC, &kD,
                                                &kEm, &kC,  &kG, &kD, &kC, &kD,  &kG, &kG};

constexpr std::string_view kAir =
    "d5:8 b4:4 d5:4 | e5:12 d5:4 | g5:6 e5:2 d5:4 e5:4 | a4:16 |"
    "b4:4 d5:4 g5:6 a5:2 | f#5:8 d5:8 | e5:4 g5:4 e5:4 d5:4 | d5:12 r:4 |"
    "e5:6 g5:2 a5:8 | g5:4 e5:4 c5:8 | d5:6 e5:2 d5:4 b4:4 | a4:8 d5:8 |"
    "e5:6 d5:2 c5:4 e5:4 | a5:6 g5:2 f#5:8 | g5:16 | r:16";

}  // namespace

Song helpPiece() {
  Song song;
  song.title = "help";
  song.bpm = 72;
  song.bars = 16;
  song.tracks.reserve(4);
  song.tracks.emplace_back("shakuhachi", 0, 77, 112, 64, 70);
  song.tracks.emplace_back("koto", 1, 107, 108, 44, 60);
  song.tracks.emplace_back("pad", 2, 89, 84, 80, 70);
  song.tracks.emplace_back("bass", 3, 32, 96, 64, 40);
  Track& air = song.tracks[0];
  Track& koto = song.tracks[1];
  Track& pad = song.tracks[2];
  Track& bass = song.tracks[3];

  air.phrase(0, kAir, 100, 0.96);
  for (int bar = 0; bar < song.bars; ++bar) {
    const Harmony& h = *kHarmonies[std::size_t(bar)];
    const int t = song.bar(bar);
    const bool last = bar == song.bars - 1;
    // Up and back down the chord; the last bar only rises and lets it ring.
    if (last) {
      koto.arpeggio(t, keys(h.koto), "01234", 2, 72);
      koto.chord(t + 10 * kSixteenth, 6 * kSixteenth, keys(h.koto), 64);
    } else {
      koto.arpeggio(t, keys(h.koto), "01234321", 2, bar % 4 == 0 ? 80 : 72);
    }
    pad.chord(t, song.barTicks(), keys(h.pad), 64);
    bass.note(t, last ? song.barTicks() : song.barTicks() * 7 / 8, key(h.bass), 84);
  }
  return song;
}

}  // namespace music
