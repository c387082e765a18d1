// The four music pieces and the two sounds: well-formed files of the right lengths, and
// pieces that loop cleanly, since the game restarts each one from its beginning as it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "asset_files.h"
#include "sound_files.h"

namespace asset_test {
namespace {

constexpr int kEndOfTrack = 0x2F, kTempo = 0x51, kTimeSignature = 0x58;
constexpr int kDrumChannel = 9;

// The bounds are in seconds and inclusive.
struct PieceCase {
  const char* file;
  double minSeconds, maxSeconds;
};

// googletest prints the parameter with this when a test fails, so the message names the file.
std::ostream& operator<<(std::ostream& os, const PieceCase& c) {
  return os << c.file;
}

// Parses the piece afresh for each test. The ASSERT in SetUp keeps the test body from running on a
// file that did not parse.
class MusicPiece : public ::testing::TestWithParam<PieceCase> {
 protected:
  void SetUp() override {
    midi = parseMidi(readFile(assetPath(std::string("run/") + GetParam().file)));
    ASSERT_EQ(midi.error, "");
  }
  // The tick of the track's last event, taken as its length; the track must have at least one
  // event.
  int endTick(const MidiTrack& t) const { return t.events.back().tick; }
  // The first meta event of this type in the first track, or null. It points into midi, so it is
  // valid only as long as that is unchanged.
  const MidiEvent* meta(int type) const {
    for (const MidiEvent& e : midi.tracks[0].events) {
      if (e.metaType == type) return &e;
    }
    return nullptr;
  }

  MidiFile midi;
};

TEST_P(MusicPiece, IsAFormatOneFileWithAnEndToEveryTrack) {
  EXPECT_EQ(midi.format, 1);
  EXPECT_GE(midi.tracks.size(), 2u);
  EXPECT_GT(midi.division, 0);
  for (const MidiTrack& t : midi.tracks) {
    // Stops the test here, as back() on an empty list is undefined.
    ASSERT_FALSE(t.events.empty());
    EXPECT_EQ(t.events.back().metaType, kEndOfTrack);
  }
}

// Sums the stretches between tempo changes. With a division of 480 and 500000 microseconds per
// quarter note, 57600 ticks are 120 quarters, or 60 seconds. The map starts with the MIDI default
// tempo, which a tempo event at tick 0 replaces.
TEST_P(MusicPiece, LastsAsLongAsItsPlaceInTheGameWants) {
  // Seconds to the end, through the tempo map of the first track.
  std::map<int, int> tempo = {{0, 500000}};
  for (const MidiEvent& e : midi.tracks[0].events) {
    if (e.metaType == kTempo && e.data.size() == 3) {
      // Three bytes, highest first: 07 A1 20 is 500000.
      tempo[e.tick] = (e.data[0] << 16) | (e.data[1] << 8) | e.data[2];
    }
  }
  const int end = endTick(midi.tracks[0]);
  double seconds = 0;
  for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
    // The last tempo holds to the end of the piece, and a change beyond the end is cut off there.
    int until = std::next(it) == tempo.end() ? end : std::min(end, std::next(it)->first);
    seconds += double(until - it->first) / midi.division * it->second / 1e6;
  }
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(MusicPiece, EndsExactlyOnABarLineWithNoSilentTail) {
  const MidiEvent* metre = meta(kTimeSignature);
  ASSERT_NE(metre, nullptr);
  ASSERT_EQ(metre->tick, 0);
  ASSERT_EQ(metre->data.size(), 4u);
  // The second byte is the denominator as a power of two: 3/4 is stored as 3, 2, which at a
  // division of 480 gives 3 * 480 * 4 / 4 = 1440 ticks.
  const int bar = metre->data[0] * midi.division * 4 / (1 << metre->data[1]);
  const int end = endTick(midi.tracks[0]);
  EXPECT_EQ(end % bar, 0) << "end " << end << ", bar " << bar;

  // Starting from the opposite extremes makes a piece without notes fail the last two checks.
  int firstOn = end, lastOff = 0;
  for (std::size_t i = 0; i < midi.tracks.size(); ++i) {
    const MidiTrack& t = midi.tracks[i];
    EXPECT_EQ(endTick(t), end) << "track " << i << " ends elsewhere";
    std::map<std::pair<int, int>, int> sounding;  // (channel, key) -> notes held
    for (const MidiEvent& e : t.events) {
      const int kind = e.status & 0xF0, channel = e.status & 0x0F;
      // A note-on with velocity 0 counts as a note-off, so it falls to the branch below.
      if (kind == 0x90 && e.data[1] > 0) {
        EXPECT_LT(e.tick, end) << "a note starts at the end, track " << i;
        ++sounding[{channel, e.data[0]}];
        firstOn = std::min(firstOn, e.tick);
      } else if (kind == 0x80 || kind == 0x90) {
        // A key not seen before is created with 0 held, so a stray note-off fails the check
        // instead of passing unnoticed.
        int& held = sounding[{channel, e.data[0]}];
        EXPECT_GT(held, 0) << "note-off of no note, track " << i;
        --held;
        lastOff = std::max(lastOff, e.tick);
      }
    }
    for (auto [note, held] : sounding) EXPECT_EQ(held, 0) << "a note never ends, track " << i;
  }
  EXPECT_EQ(lastOff, end) << "the last note ends before the end: a silent tail";
  EXPECT_LT(firstOn, midi.division) << "the piece starts late";
}

// Goes by the order of events, not just their ticks: a setup event at tick 0 that is listed after
// the note fails. The flags start anew for each track, so a channel used in two tracks must be set
// up in both.
TEST_P(MusicPiece, SetsUpEveryChannelAtTickZeroBeforeItsFirstNote) {
  for (const MidiTrack& t : midi.tracks) {
    std::map<int, bool> programmed, loud;
    for (const MidiEvent& e : t.events) {
      const int kind = e.status & 0xF0, channel = e.status & 0x0F;
      // System and meta events carry no channel in their low four bits.
      if (e.status >= 0xF0) continue;
      if (kind == 0xC0 && e.tick == 0) programmed[channel] = true;
      // Controller 7 is the channel volume.
      if (kind == 0xB0 && e.data[0] == 7 && e.tick == 0) loud[channel] = true;
      if (kind == 0x90 && e.data[1] > 0) {
        // The drum channel may go without a program change, but still needs its volume.
        EXPECT_TRUE(programmed[channel] || channel == kDrumChannel) << "channel " << channel;
        EXPECT_TRUE(loud[channel]) << "channel " << channel;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourPieces, MusicPiece,
                         ::testing::Values(PieceCase{"play.mid", 60, 90},
                                           PieceCase{"help.mid", 45, 60},
                                           PieceCase{"out.mid", 8, 12},
                                           PieceCase{"rank.mid", 20, 30}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so "play.mid" becomes "play".
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// ---- sounds ----

struct SoundCase {
  // Unlike those of the pieces, these bounds are exclusive.
  const char* file;
  double minSeconds, maxSeconds;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) {
  return os << c.file;
}

class Sound : public ::testing::TestWithParam<SoundCase> {
 protected:
  void SetUp() override {
    wav = parseWav(readFile(assetPath(std::string("program/") + GetParam().file)));
    ASSERT_EQ(wav.error, "");
  }
  Wav wav;
};

// Checks the header fields against each other as well: 16-bit stereo at 44100 has 4 bytes per
// frame and so 176400 per second.
TEST_P(Sound, Is16BitPcmAtAStandardRate) {
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
  EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100);
  EXPECT_EQ(wav.blockAlign, wav.channels * 2);
  EXPECT_EQ(wav.byteRate, wav.rate * wav.blockAlign);
}

TEST_P(Sound, LastsAsLongAsItShould) {
  EXPECT_GT(wav.seconds(), GetParam().minSeconds);
  EXPECT_LT(wav.seconds(), GetParam().maxSeconds);
}

// Samples of the channels are interleaved, so an index is divided by the channel count before the
// rate: in stereo at 44100, index 441 lies at 0.005 seconds. The onset is the first sample above
// about a tenth of full scale; until one is found it stays at the list's size.
TEST_P(Sound, IsHeardAtOnceAndEndsWithoutAPop) {
  ASSERT_FALSE(wav.samples.empty());
  int peak = 0;
  std::size_t onset = wav.samples.size();
  for (std::size_t i = 0; i < wav.samples.size(); ++i) {
    int v = std::abs(int(wav.samples[i]));
    peak = std::max(peak, v);
    if (v > 3276 && onset == wav.samples.size()) onset = i;
  }
  EXPECT_GE(peak, 32768 * 3 / 10) << "loud enough";
  // A single sample at the 16-bit maximum already counts as clipped.
  EXPECT_LT(peak, 32767) << "not clipped";
  EXPECT_LT(double(onset) / wav.channels / wav.rate, 0.01) << "starts at once";
  // The last eight values, four moments in stereo, must lie within about one percent of full
  // scale, as a sudden stop from a higher level is heard as a click.
  for (std::size_t i = wav.samples.size() - 8; i < wav.samples.size(); ++i) {
    EXPECT_LT(std::abs(int(wav.samples[i])), 330) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(TwoSounds, Sound,
                         ::testing::Values(SoundCase{"sentaku.wav", 0.03, 0.5},
                                           SoundCase{"a.wav", 0.7, 1.5}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace asset_test
