// The music of play: a brisk festival tune in D over koto, shamisen, bass and drums.
// 44 bars at 144 beats a minute, about 73 seconds; it ends on a held D and starts again
// with the koto alone, so the loop sounds like the tune coming round.
#include <string>
#include <string_view>
#include <vector>

#include "tools/music_pieces.h"

namespace music {

namespace {

// One bar's chord, split among the players: koto, shamisen and strings draw on the voicing, while
// the bass line is built from the three single notes.
struct Harmony {
  // Needs at least four notes, because accompany reads the third and fourth directly for the
  // shamisen.
  std::string_view voicing;  // the koto's four notes, low to high
  std::string_view root, fifth, octave;
};

// A voicing need not start on its root: G starts on d4 and A on e4, which keeps the koto between
// c#4 and f#5 while the bass states the root.
const Harmony kD{"d4 a4 d5 f#5", "d2", "a2", "d3"};
const Harmony kG{"d4 g4 b4 d5", "g2", "d3", "g3"};
const Harmony kA{"e4 a4 c#5 e5", "a2", "e2", "a3"};
const Harmony kBm{"d4 f#4 b4 d5", "b1", "f#2", "b2"};
const Harmony kFsm{"c#4 f#4 a4 c#5", "f#2", "c#3", "f#3"};
const Harmony kEm{"e4 g4 b4 e5", "e2", "b2", "e3"};

// One harmony per bar, section by section.
const std::vector<const Harmony*> kIntro = {&kD, &kG, &kA, &kD};
const std::vector<const Harmony*> kVerse = {&kD, &kG, &kD, &kA, &kBm, &kG, &kA, &kD};
const std::vector<const Harmony*> kBridge = {&kBm, &kG, &kA, &kFsm, &kBm, &kG, &kEm, &kA};
// Seven bars for an eight-bar tune: this covers bars 36 to 42, and playPiece writes bar 43 by
// hand.
const std::vector<const Harmony*> kCoda = {&kG, &kA, &kFsm, &kBm, &kG, &kA, &kD};

// The lengths between two bar lines must add up to 16, or the tune drifts against the
// accompaniment, which is placed bar by bar. The closing a4 and d5 are a pickup into the next
// verse.
constexpr std::string_view kVerseTune =
    "a5:2 f#5:2 e5:2 d5:2 e5:4 f#5:2 a5:2 | b5:3 a5:1 g5:2 e5:2 d5:4 e5:4 |"
    "f#5:2 a5:2 d6:4 b5:2 a5:2 f#5:4 | e5:6 f#5:2 e5:2 d5:2 b4:4 |"
    "d5:2 f#5:2 b5:4 a5:2 f#5:2 e5:4 | d5:2 e5:2 g5:2 a5:2 b5:4 a5:4 |"
    "f#5:3 e5:1 d5:2 e5:2 f#5:2 a5:2 e5:4 | d5:8 r:4 a4:2 d5:2";
constexpr std::string_view kVerseTuneAgain =
    "a5:2 f#5:2 e5:2 d5:2 e5:4 f#5:2 a5:2 | b5:3 a5:1 g5:2 e5:2 d5:4 e5:4 |"
    "f#5:2 a5:2 d6:4 b5:2 a5:2 f#5:4 | e5:6 f#5:2 e5:2 d5:2 b4:4 |"
    "b5:2 d6:2 b5:2 a5:2 f#5:4 a5:4 | g5:2 a5:2 b5:2 d6:2 e6:4 d6:4 |"
    "b5:2 a5:2 f#5:2 e5:2 f#5:2 e5:2 c#5:4 | d5:12 r:4";
// The last bar climbs the A chord, a4 c#5 e5 a5, to reach the a5 that opens the returning verse.
constexpr std::string_view kBridgeTune =
    "f#5:6 e5:2 d5:4 b4:4 | d5:4 e5:4 g5:4 f#5:2 e5:2 | e5:6 c#5:2 a4:4 c#5:4 |"
    "c#5:4 e5:4 f#5:8 | b5:6 a5:2 f#5:4 d5:4 | e5:4 g5:4 b5:4 a5:2 g5:2 |"
    "g5:4 f#5:2 e5:2 d5:4 e5:4 | e5:8 a4:2 c#5:2 e5:2 a5:2";
constexpr std::string_view kCodaTune =
    "d6:2 b5:2 a5:2 g5:2 r:4 b5:2 d6:2 | e6:2 c#6:2 b5:2 a5:2 r:4 a5:2 b5:2 |"
    "c#6:4 a5:4 f#5:4 e5:4 | d5:2 f#5:2 b5:4 a5:4 f#5:4 | g5:2 b5:2 d6:4 b5:2 a5:2 g5:4 |"
    "a5:4 e5:4 c#5:4 e5:4 | d5:2 f#5:2 a5:2 d6:2 a5:2 f#5:2 d5:4 | d5:4 r:12";

// The pointers refer to elements of this song's own tracks, so no track may be added once they are
// set, and a copied Band would still point into the original.
struct Band {
  Song song;
  Track* flute;
  Track* piccolo;
  Track* koto;
  Track* shamisen;
  Track* bass;
  Track* strings;
  Track* taiko;
  Track* drums;
};

void bassBar(Track& bass, int tick, const Harmony& h) {
  const std::string root(h.root), fifth(h.fifth), octave(h.octave);
  // The lengths 3+1+4+3+1+2+2 fill the 16 sixteenths of a bar. For D this gives d2:3 d2:1 a2:4
  // d2:3 d2:1 d3:2 a2:2.
  bass.phrase(tick,
              root + ":3 " + root + ":1 " + fifth + ":4 " + root + ":3 " + root + ":1 " + octave +
                  ":2 " + fifth + ":2",
              92, 0.8);
}

// The accompaniment of a section: koto always, the rest as the section asks.
struct Parts {
  // Callers name just what differs from these defaults, in this order, as designated initializers
  // require; {} means koto, bass and drums.
  bool bass = true, shamisen = false, strings = false, drums = true, tambourine = false;
};

// Lays one bar per harmony from firstBar on. The list must not be empty, since the closing roll is
// placed by its size.
void accompany(Band& b, int firstBar, const std::vector<const Harmony*>& harmonies, Parts parts) {
  for (std::size_t i = 0; i < harmonies.size(); ++i) {
    const Harmony& h = *harmonies[i];
    const int t = b.song.bar(firstBar + int(i));
    std::vector<int> chord = keys(h.voicing);
    b.koto->arpeggio(t, chord, "01232123", 2, 68);
    if (parts.bass) bassBar(*b.bass, t, h);
    if (parts.shamisen) {
      std::vector<int> top = {chord[2], chord[3]};
      for (int beat = 0; beat < 4; ++beat) {
        // Two sixteenths after each beat, at 2, 6, 10 and 14, the same places as the tambourine's
        // strokes.
        b.shamisen->chord(t + beat * 4 * kSixteenth + 2 * kSixteenth, kSixteenth, top, 62);
      }
    }
    if (parts.strings) b.strings->chord(t, b.song.barTicks(), chord, 58);
    if (parts.drums) {
      b.drums->steps(t, "x.x.x.x.x.x.x.x.", 42, 44);
      b.drums->steps(t, "x.....x.x.......", 36, 92);
      b.drums->steps(t, "....x.......x...", 38, 70);
      b.taiko->steps(t, "x.......x.......", key("c3"), 70);
    }
    if (parts.tambourine) b.drums->steps(t, "..x...x...x...x.", 54, 46);
  }
  // A crash to open the section, a roll of taiko to close it.
  if (parts.drums) b.drums->steps(b.song.bar(firstBar), "x", 49, 80);
  int last = b.song.bar(firstBar + int(harmonies.size()) - 1);
  // The eight steps fill the second half of the section's last bar. This does not depend on
  // parts.drums, so the intro gets its roll too.
  b.taiko->steps(last + 8 * kSixteenth, "x.x.xxxX", key("c3"), 72);
}

}  // namespace

Song playPiece() {
  Band b;
  b.song.title = "play";
  b.song.bpm = 144;
  b.song.bars = 44;
  auto& tracks = b.song.tracks;
  tracks.reserve(8);
  tracks.emplace_back("flute", 0, 73, 108, 64, 50);
  tracks.emplace_back("piccolo", 1, 72, 64, 72, 50);
  tracks.emplace_back("koto", 2, 107, 96, 40);
  tracks.emplace_back("shamisen", 3, 106, 84, 90);
  tracks.emplace_back("bass", 4, 33, 100, 64, 20);
  tracks.emplace_back("strings", 5, 48, 70, 64, 60);
  tracks.emplace_back("taiko", 6, 116, 100, 64, 30);
  tracks.emplace_back("drums", kDrumChannel, 0, 86, 64, 30);
  b.flute = &tracks[0];
  b.piccolo = &tracks[1];
  b.koto = &tracks[2];
  b.shamisen = &tracks[3];
  b.bass = &tracks[4];
  b.strings = &tracks[5];
  b.taiko = &tracks[6];
  b.drums = &tracks[7];

  // Intro: the koto alone, then the taiko gathering.
  accompany(b, 0, kIntro, {.bass = false, .drums = false});
  // The 32 steps run across two bars, 2 and 3.
  b.taiko->steps(b.song.bar(2), "x.......x.......x.......x.x.xxxX", key("c3"), 64);
  // The intro switches the accompaniment's bass off, so this one bar brings the bass in ahead of
  // the verse.
  b.bass->phrase(b.song.bar(3), "d2:4 a2:4 d3:4 a2:4", 90);

  accompany(b, 4, kVerse, {});
  b.flute->phrase(b.song.bar(4), kVerseTune, 100);

  accompany(b, 12, kVerse, {.shamisen = true});
  b.flute->phrase(b.song.bar(12), kVerseTuneAgain, 104);

  accompany(b, 20, kBridge, {.strings = true});
  b.flute->phrase(b.song.bar(20), kBridgeTune, 96);

  accompany(b, 28, kVerse, {.shamisen = true, .tambourine = true});
  b.flute->phrase(b.song.bar(28), kVerseTuneAgain, 108);
  b.piccolo->phrase(b.song.bar(28), kVerseTuneAgain, 84);

  accompany(b, 36, kCoda, {.shamisen = true, .strings = true, .tambourine = true});
  b.flute->phrase(b.song.bar(36), kCodaTune, 104);

  // The last bar rings out on the home chord right up to the loop point.
  const int last = b.song.bar(43), half = b.song.barTicks() / 2;
  // Four notes of two sixteenths take the first half of the bar; the full chord then holds for the
  // other half.
  b.koto->arpeggio(last, keys(kD.voicing), "0123", 2, 72);
  b.koto->chord(last + half, half, keys(kD.voicing), 64);
  b.strings->chord(last, b.song.barTicks(), keys("d3 a3 d4 f#4"), 62);
  b.bass->note(last, b.song.barTicks(), key("d2"), 86);
  b.drums->steps(last, "X", 49, 70);
  b.taiko->steps(last, "X", key("c3"), 80);
  return b.song;
}

}  // namespace music
