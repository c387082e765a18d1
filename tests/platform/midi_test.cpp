/*
 * Builds Standard MIDI Files in memory and checks the length in milliseconds that midiLengthMs
 * reads from them, or that it reports no piece. The builders nest: at() puts a delta time before
 * an event, track() and header() wrap bytes in a chunk, and a file is the chunks joined together.
 * Tables of good and malformed files come first, followed by one file cut at every length and one
 * damaged at every byte.
 */
#include "platform/midi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
namespace {

// Small Standard MIDI Files, put together byte by byte.
std::string quantity(std::uint32_t n) {
  // Seven bits go in each byte, highest group first, and all but the last byte have the top bit
  // set. 480 is 3 * 128 + 96, so it becomes 0x83 0x60. Zero still gives one byte.
  std::string out(1, static_cast<char>(n & 0x7F));
  while (n >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (n & 0x7F)));
  return out;
}
// Only the lowest `bytes` bytes of n are kept, highest first: 480 in two bytes is 0x01 0xE0.
std::string bigEndian(std::uint32_t n, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out;
}
// The length counts the body alone, without the eight bytes of type and length before it.
std::string chunk(const std::string& type, const std::string& body) {
  return type + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}
std::string header(int format, int tracks, int division) {
  return chunk("MThd", bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2));
}
// An event: its delta time and bytes.
std::string at(std::uint32_t delta, const std::string& bytes) {
  return quantity(delta) + bytes;
}
std::string noteOn(int key) {
  return std::string{'\x90', static_cast<char>(key), '\x64'};
}
// Built from a list of chars so that the zero at the end stays; a string made from a plain literal
// would stop there.
std::string noteOff(int key) {
  return std::string{'\x80', static_cast<char>(key), '\x00'};
}
// The tempo takes three bytes: 1'000'000 is 0x0F4240 and is written 0F 42 40.
std::string tempo(std::uint32_t microsPerQuarter) {
  return std::string("\xFF\x51\x03", 3) + bigEndian(microsPerQuarter, 3);
}
// The length is given because the last byte is zero and would otherwise be lost.
std::string endOfTrack() {
  return std::string("\xFF\x2F\x00", 3);
}
std::string track(const std::string& events) {
  return chunk("MTrk", events);
}

// One quarter note of music at 480 ticks per quarter, as many pieces begin.
const std::string kQuarter =
    header(0, 1, 480) + track(at(0, noteOn(60)) + at(480, noteOff(60)) + at(0, endOfTrack()));

TEST(MidiLengthTest, FollowsTheTempoMapAcrossTracks) {
  struct Case {
    const char* what;
    std::string file;
    int ms;
  };
  // The time is ticks * tempo / division, added up over each stretch of constant tempo. In "tempo
  // changes" that is 480 ticks at 1000 ms a quarter, 480 at 250, 240 still at 250 and 240 at 2000:
  // 1000 + 250 + 125 + 1000. Tempo events count for all tracks, whichever track holds them, and
  // the piece lasts until its longest track ends. Under running status an event leaves out its
  // status byte and reuses the last one.
  const std::vector<Case> cases = {
      {"default tempo", kQuarter, 500},
      {"one tempo",
       header(0, 1, 96) + track(at(0, tempo(1'000'000)) + at(0, noteOn(60)) + at(192, noteOff(60)) +
                                at(0, endOfTrack())),
       2000},
      {"tempo changes",
       header(0, 1, 480) +
           track(at(0, tempo(1'000'000)) + at(0, noteOn(60)) + at(480, tempo(250'000)) +
                 at(480, noteOff(60)) + at(240, tempo(2'000'000)) + at(240, endOfTrack())),
       1000 + 250 + 125 + 1000},
      {"end of track after the last note",
       header(0, 1, 480) + track(at(0, noteOn(60)) + at(480, noteOff(60)) + at(960, endOfTrack())),
       1500},
      {"tempo track and a longer note track",
       header(1, 2, 480) +
           track(at(0, tempo(1'000'000)) + at(960, tempo(500'000)) + at(0, endOfTrack())) +
           track(at(0, noteOn(60)) + at(1920, noteOff(60)) + at(0, endOfTrack())),
       2000 + 1000},
      {"tempo in a later track applies to the first",
       header(1, 2, 480) + track(at(0, noteOn(60)) + at(1440, noteOff(60)) + at(0, endOfTrack())) +
           track(at(480, tempo(250'000)) + at(0, endOfTrack())),
       500 + 250 * 2},
      {"running status",
       header(0, 1, 480) + track(at(0, noteOn(60)) + at(240, "\x40\x64") + at(240, "\x43\x64") +
                                 at(480, std::string("\x80\x3C\x00", 3)) +
                                 at(0, std::string("\x40\x00", 2)) + at(0, endOfTrack())),
       1000},
      {"one-byte messages under running status",
       header(0, 1, 480) + track(at(0, "\xC0\x05") + at(480, "\x06") + at(480, "\xD0\x10") +
                                 at(480, "\x20") + at(0, endOfTrack())),
       1500},
      {"system exclusive and other meta events",
       header(0, 1, 480) + track(at(0, std::string("\xF0\x05\x7E\x7F\x09\x01\xF7", 7)) +
                                 at(0, std::string("\xFF\x03\x04name", 7)) +
                                 at(480, std::string("\xF7\x01\x00", 3)) + at(480, endOfTrack())),
       1000},
      {"no end-of-track event", header(0, 1, 480) + track(at(0, noteOn(60)) + at(960, noteOff(60))),
       1000},
      {"bytes after the end of track are not read",
       header(0, 1, 480) + track(at(480, endOfTrack()) + "\xF8\xF8\xF8"), 500},
      {"long header and a foreign chunk",
       chunk("MThd", bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2) + "xx") +
           chunk("XFIH", "garbage") + track(at(480, endOfTrack())) + "trailing",
       500},
      {"running status across a meta event",
       header(0, 1, 480) + track(at(0, noteOn(60)) + at(0, std::string("\xFF\x01\x01x", 4)) +
                                 at(480, std::string("\x3C\x00", 2)) + at(0, endOfTrack())),
       500},
      {"empty track", header(0, 1, 480) + track(""), 0},
      {"long delta", header(0, 1, 1) + track(at(0x0FFFFFFF, endOfTrack())), INT32_MAX},
  };
  // The length runs to the end-of-track event, even after the last note, or to the last event if
  // there is none. The longest delta, 0x0FFFFFFF quarters of 500 ms, does not fit an int, so the
  // result stops at INT32_MAX.
  for (const Case& c : cases) EXPECT_EQ(midiLengthMs(c.file), c.ms) << c.what;
}

// The result here is nullopt, not 0, which is the valid length of an empty track.
TEST(MidiLengthTest, AnythingElseIsNoPiece) {
  // A good track of 500 ms, so where it follows a bad header only the header can be at fault.
  const std::string body = track(at(480, endOfTrack()));
  struct Case {
    const char* what;
    std::string file;
  };
  // A division with its top bit set, as 0xE728 has, counts time-code frames and not ticks per
  // quarter. A delta may take at most four bytes. The cut message is a note-on without its
  // velocity, and the long meta event announces 16 bytes where 3 follow.
  const std::vector<Case> cases = {
      {"nothing", ""},
      {"a wave file", "RIFF....WAVEfmt "},
      {"header alone", header(0, 1, 480)},
      {"time-code division", header(0, 1, 0xE728) + body},
      {"zero division", header(0, 1, 0) + body},
      {"independent sequences", header(2, 1, 480) + body},
      {"no tracks", header(1, 0, 480)},
      {"format 0 with two tracks", header(0, 2, 480) + body + body},
      {"fewer tracks than announced", header(1, 2, 480) + body},
      {"short header", chunk("MThd", bigEndian(0, 2) + bigEndian(1, 2)) + body},
      {"data byte without a status", header(0, 1, 480) + track(at(0, "\x40\x64"))},
      {"real-time byte in a track", header(0, 1, 480) + track(at(0, "\xF8"))},
      {"five-byte delta", header(0, 1, 480) + track("\x81\x81\x81\x81\x01" + endOfTrack())},
      {"message cut by the chunk's end", header(0, 1, 480) + track(at(0, "\x90\x3C"))},
      {"meta longer than its chunk",
       header(0, 1, 480) + track(at(0, std::string("\xFF\x01\x10", 3) + "abc"))},
      {"chunk longer than the file", header(0, 1, 480) + "MTrk" + bigEndian(1000, 4) + "\x00"},
  };
  for (const Case& c : cases) EXPECT_EQ(midiLengthMs(c.file), std::nullopt) << c.what;
}

TEST(MidiLengthTest, EveryTruncationIsNoPiece) {
  const std::string file = header(1, 2, 480) + track(at(0, tempo(400'000)) + at(0, endOfTrack())) +
                           track(at(0, noteOn(60)) + at(480, noteOff(60)) + at(0, endOfTrack()));
  // The tempo in the first track applies to the note in the second: 480 ticks at 400 ms a quarter.
  ASSERT_EQ(midiLengthMs(file), 400);
  // Stops short of the full size, since the whole file is valid. A cut between the two tracks
  // fails as well, because the header announces two.
  for (std::size_t n = 0; n < file.size(); ++n) {
    EXPECT_EQ(midiLengthMs(file.substr(0, n)), std::nullopt) << n << " bytes";
  }
}

TEST(MidiLengthTest, DamagedBytesNeverBreakTheReader) {
  // Running status and a system exclusive event are included so that the damage reaches their
  // lengths and data too.
  const std::string file = header(1, 2, 480) + track(at(0, tempo(400'000)) + at(0, endOfTrack())) +
                           track(at(0, noteOn(60)) + at(240, "\x3E\x64") + at(240, noteOff(60)) +
                                 at(0, std::string("\xF0\x02\x01\xF7", 4)) + at(0, endOfTrack()));
  for (std::size_t i = 0; i < file.size(); ++i) {
    // The lowest and highest data bytes and the lowest and highest status bytes.
    for (char damage : {'\x00', '\x7F', '\x80', '\xFF'}) {
      std::string damaged = file;
      damaged[i] = damage;
      std::optional<int> ms = midiLengthMs(damaged);
      // Some damage leaves a readable file with another length, so no exact value is expected:
      // nullopt passes as 0, and a length must not be negative.
      EXPECT_GE(ms.value_or(0), 0) << i;
    }
  }
}

}  // namespace
}  // namespace plat
