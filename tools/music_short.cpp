// The two short pieces: the lament after a collapse and the fanfare of the ranking.
#include <string_view>
#include <vector>

#include "tools/music_pieces.h"

namespace music {

// After a collapse: one falling phrase in D minor on the shakuhachi over strings, three bars
// at 66 beats a minute (about 11 seconds), closing on a held D minor chord.
Song outPiece() {
  Song song;
  song.title = "out";
  song.bpm = 66;
  song.bars = 3;
  song.tracks.reserve(4);
  song.tracks.emplace_back("shakuhachi", 0, 77, 100, 64, 80);
  song.tracks.emplace_back("strings", 1, 48, 84, 56, 80);
  song.tracks.emplace_back("basses", 2, 43, 90, 72, 70);
  song.tracks.emplace_back("timpani", 3, 47, 80, 64, 60);

  song.tracks[0].phrase(0, "a5:6 bb5:2 a5:4 g5:4 | f5:6 g5:2 e5:4 c#5:4 | d5:16=", 86, 0.97);
  song.tracks[1].phrase(0, "d4+f4+a4:16= | bb3+d4+g4:8= a3+c#4+e4:8= | d4+f4+a4:16=", 62);
  song.tracks[2].phrase(0, "d3:16= | g2:8= a2:8= | d2:16=", 70);
  song.tracks[3].phrase(0, "d2:4 r:12 | r:16 | d2:4 r:12", 64);
  return song;
}

namespace {

struct Harmony {
  std::string_view brass, strings;
  std::string_view low, lowFifth;  // the trombones' root and fifth, also the timpani's note
};
const Harmony kC{"e4 g4 c5", "c5 e5 g5", "c3", "g2"};
const Harmony kF{"f4 a4 c5", "c5 f5 a5", "f2", "c3"};
const Harmony kG{"d4 g4 b4", "b4 d5 g5", "g2", "d3"};
const Harmony kAm{"e4 a4 c5", "c5 e5 a5", "a2", "e3"};

// One harmony per bar; the eleventh bar turns from C to G halfway.
const std::vector<const Harmony*> kHarmonies = {&kC, &kC, &kF, &kG, &kC, &kAm,
                                                &kF, &kG, &kF, &kG, &kC, &kC};

constexpr std::string_view kCall =
    "g4:2 g4:1 g4:1 c5:4 e5:2 e5:1 e5:1 g5:4 | e5:2 g5:2 c6:6 r:2 g5:4 |"
    "a5:4 f5:2 a5:2 c6:4 a5:4 | b5:6 a5:2 g5:4 d5:4 |"
    "e5:4 g5:2 e5:2 c5:4 e5:4 | a5:6 g5:2 e5:4 c5:4 |"
    "f5:4 a5:4 c6:4 a5:4 | g5:12 r:4 |"
    "a5:3 a5:1 a5:4 c6:4 a5:4 | b5:3 b5:1 b5:4 d6:4 b5:4 |"
    "c6:4 g5:2 e5:2 g5:2 a5:2 b5:4 | c6:16=";

}  // namespace

// The ranking: a bright brass fanfare in C, twelve bars at 116 beats a minute (about 25
// seconds), ending on a full held chord.
Song rankPiece() {
  Song song;
  song.title = "rank";
  song.bpm = 116;
  song.bars = 12;
  song.tracks.reserve(7);
  song.tracks.emplace_back("trumpet", 0, 56, 112, 64, 50);
  song.tracks.emplace_back("brass", 1, 61, 92, 48, 50);
  song.tracks.emplace_back("horns", 2, 60, 84, 80, 50);
  song.tracks.emplace_back("trombones", 3, 57, 92, 64, 40);
  song.tracks.emplace_back("strings", 4, 48, 72, 64, 60);
  song.tracks.emplace_back("timpani", 5, 47, 96, 64, 40);
  song.tracks.emplace_back("drums", kDrumChannel, 0, 80, 64, 30);
  Track& trumpet = song.tracks[0];
  Track& brass = song.tracks[1];
  Track& horns = song.tracks[2];
  Track& trombones = song.tracks[3];
  Track& strings = song.tracks[4];
  Track& timpani = song.tracks[5];
  Track& drums = song.tracks[6];

  trumpet.phrase(0, kCall, 104, 0.92);
  const int half = song.barTicks() / 2;
  for (int bar = 0; bar < song.bars; ++bar) {
    const Harmony& h = *kHarmonies[std::size_t(bar)];
    const int t = song.bar(bar);
    if (bar == song.bars - 1) {
      // The close: everything on the home chord to the very end, a roll under it.
      brass.chord(t, song.barTicks(), keys(h.brass), 96);
      horns.chord(t, song.barTicks(), keys("c4 g4"), 86);
      trombones.chord(t, song.barTicks(), keys("c2 c3"), 96);
      strings.chord(t, song.barTicks(), keys(h.strings), 70);
      timpani.steps(t, "Xxxxxxxxxxxxxxx.", key("c3"), 60);
      drums.steps(t, "X", 49, 90);
      drums.steps(t, "xxxxxxxxxxxxxxx.", 38, 40);
      continue;
    }
    // Brass on the beat and off it, the low brass walking root and fifth. The second half
    // of a bar may move on to the next harmony.
    const Harmony& later = bar == 10 ? kG : h;
    std::vector<int> chord = keys(h.brass), laterChord = keys(later.brass);
    brass.chord(t, 5 * kSixteenth, chord, 90);
    brass.chord(t + 6 * kSixteenth, kSixteenth, chord, 78);
    brass.chord(t + half, 7 * kSixteenth, laterChord, 86);
    horns.note(t, half, chord[0] - 12, 76);
    horns.note(t + half, half, laterChord[1] - 12, 76);
    trombones.note(t, half - kSixteenth, key(h.low), 90);
    trombones.note(t + half, half - kSixteenth, key(&later == &h ? h.lowFifth : later.low), 86);
    strings.chord(t, half, keys(h.strings), 60);
    strings.chord(t + half, half - kSixteenth / 2, keys(later.strings), 60);
    timpani.steps(t, "X.......x.......", key(h.low), 80);
    drums.steps(t, "x..xx.x.x..xx.x.", 38, 52);
    if (bar % 4 == 0) drums.steps(t, "X", 49, 80);
  }
  // A roll into the last phrase and into the close.
  timpani.steps(song.bar(7) + 12 * kSixteenth, "xxxX", key("g2"), 70);
  drums.steps(song.bar(10) + 12 * kSixteenth, "xxxX", 38, 60);
  return song;
}

}  // namespace music
