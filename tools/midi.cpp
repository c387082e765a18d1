/*
 * Turns tracks of notes into the bytes of a Standard MIDI File. The text parsers and pattern
 * writers of Track all end in Track::note, which checks each note and stores it with an absolute
 * tick. On saving, the notes are first tested against the song's end, then each track becomes a
 * list of events that is sorted and written as delta times. Bad input ends the process, so no
 * caller handles errors.
 */
#include "tools/midi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace music {

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

struct Event {
  int tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<unsigned char> bytes;
};

// Seven bits go in each byte, lowest group first into buf and then out in reverse, with the top
// bit set on all but the last byte. 480 becomes 0x83 0x60. Five bytes are enough for any 32-bit
// value.
void putVarLen(std::vector<unsigned char>& out, std::uint32_t v) {
  unsigned char buf[5];
  int n = 0;
  buf[n++] = static_cast<unsigned char>(v & 0x7F);
  while ((v >>= 7) != 0) buf[n++] = static_cast<unsigned char>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(buf[--n]);
}

void putBig(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::vector<unsigned char> meta(int type, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> b = {0xFF, static_cast<unsigned char>(type)};
  putVarLen(b, std::uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<unsigned char> text(const std::string& s) {
  return {s.begin(), s.end()};
}

// One MTrk chunk: the events in time order, then the end of the track at `end`.
std::vector<unsigned char> chunk(std::vector<Event> events, int end) {
  // The order field decides ties at one tick: a note-off goes before a note-on, so a key struck
  // again just as it ends is not silenced by its own earlier release. The stable sort keeps the
  // remaining ties as they were added.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });
  // Added after the sort so that it stays last. No event may lie beyond `end`, or the unsigned
  // delta below would wrap; save() checks this first.
  events.push_back({end, 9, meta(0x2F, {})});
  std::vector<unsigned char> body;
  int now = 0;
  for (const Event& e : events) {
    // Each event stores the gap since the one before: ticks 0, 480, 480 are written as 0, 480, 0.
    putVarLen(body, std::uint32_t(e.tick - now));
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  std::vector<unsigned char> out = {'M', 'T', 'r', 'k'};
  putBig(out, std::uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<unsigned char> conductor(const Song& song) {
  std::vector<Event> events;
  events.push_back({0, 0, meta(0x03, text(song.title))});
  // Metre: beats per bar, a quarter note beat, 24 clocks per click, 8 32nds per quarter.
  events.push_back({0, 0, meta(0x58, {static_cast<unsigned char>(song.beatsPerBar), 2, 24, 8})});
  // At 120 beats a minute this is 500,000, written as 07 A1 20. A tempo of 4 or more fits the
  // three bytes.
  std::uint32_t microsPerQuarter = std::uint32_t(std::lround(60'000'000.0 / song.bpm));
  std::vector<unsigned char> tempo;
  putBig(tempo, microsPerQuarter, 3);
  events.push_back({0, 0, meta(0x51, tempo)});
  return chunk(events, song.endTick());
}

unsigned char status(int kind, int channel) {
  return static_cast<unsigned char>(kind | channel);
}

std::vector<unsigned char> instrument(const Track& t, int end) {
  std::vector<Event> events;
  const int ch = t.channel();
  events.push_back({0, 0, meta(0x03, text(t.name()))});
  if (ch != kDrumChannel) {
    events.push_back({0, 1, {status(0xC0, ch), static_cast<unsigned char>(t.program())}});
  }
  events.push_back({0, 1, {status(0xB0, ch), 7, static_cast<unsigned char>(t.volume())}});
  events.push_back({0, 1, {status(0xB0, ch), 10, static_cast<unsigned char>(t.pan())}});
  events.push_back({0, 1, {status(0xB0, ch), 91, static_cast<unsigned char>(t.reverb())}});
  // The pairs may be added out of time order, because chunk() sorts them.
  for (const Note& n : t.notes()) {
    auto k = static_cast<unsigned char>(n.key);
    events.push_back({n.tick, 3, {status(0x90, ch), k, static_cast<unsigned char>(n.velocity)}});
    events.push_back({n.tick + n.length, 2, {status(0x80, ch), k, 64}});
  }
  return chunk(events, end);
}

}  // namespace

int key(std::string_view pitch) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (pitch.size() < 2 || pitch[0] < 'a' || pitch[0] > 'g') fail("bad pitch " + std::string(pitch));
  int k = kSemitone[pitch[0] - 'a'];
  std::size_t i = 1;
  // Only the second character is read as an accidental, so in "bb3" the first b is the note and
  // the second the flat.
  if (pitch[i] == '#') {
    ++k;
    ++i;
  } else if (pitch[i] == 'b') {
    --k;
    ++i;
  }
  if (i >= pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) {
    fail("bad pitch " + std::string(pitch));
  }
  int octave = std::atoi(std::string(pitch.substr(i)).c_str());
  // "bb3" gives 12 * 4 + 11 - 1 = 58. The upper limit of 127 is left to Track::note.
  return 12 * (octave + 1) + k;
}

std::vector<int> keys(std::string_view pitches) {
  std::vector<int> out;
  std::size_t at = 0;
  while (at < pitches.size()) {
    std::size_t end = pitches.find(' ', at);
    if (end == std::string_view::npos) end = pitches.size();
    // Repeated blanks give an empty piece, which is skipped.
    if (end > at) out.push_back(key(pitches.substr(at, end - at)));
    at = end + 1;
  }
  return out;
}

Track::Track(std::string name, int channel, int program, int volume, int pan, int reverb)
    : name_(std::move(name)),
      channel_(channel),
      program_(program),
      volume_(volume),
      pan_(pan),
      reverb_(reverb) {}

void Track::note(int tick, int length, int k, int velocity) {
  if (k < 0 || k > 127 || velocity < 1 || velocity > 127 || length <= 0 || tick < 0) {
    fail("bad note in " + name_);
  }
  notes_.push_back({tick, length, k, velocity});
}

int Track::phrase(int tick, std::string_view text, int velocity, double gate) {
  const int start = tick;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '|') {
      // A miscounted bar would shift everything after it; catch it where it happens.
      if ((tick - start) % (16 * kSixteenth) != 0) fail("a bar of " + name_ + " is miscounted");
      ++at;
      continue;
    }
    std::size_t end = text.find_first_of(" \n|", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(at, end - at);
    // A blank is consumed here, but a '|' is left in place so that the next pass makes the bar
    // check.
    at = end == text.size() || text[end] == '|' ? end : end + 1;
    if (token.empty()) continue;
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) fail("no length in " + std::string(token));
    std::string_view pitches = token.substr(0, colon);
    std::string_view length = token.substr(colon + 1);
    bool held = !length.empty() && length.back() == '=';
    if (held) length.remove_suffix(1);
    int ticks = std::atoi(std::string(length).c_str()) * kSixteenth;
    // atoi gives 0 for text that is not a number, so this catches that as well as a zero length.
    if (ticks <= 0) fail("bad length in " + std::string(token));
    if (pitches != "r") {
      // With a gate of 0.9, "c5:4" sounds for 432 of its 480 ticks. The floor is half a sixteenth,
      // 60 ticks.
      int sounding = held ? ticks : std::max(kSixteenth / 2, int(ticks * gate));
      std::size_t from = 0;
      // The `<=` lets a trailing '+' yield an empty pitch, which key() rejects. For "c4+e4",
      // `from` goes 0, 3, 6 and the loop ends.
      while (from <= pitches.size()) {
        std::size_t plus = pitches.find('+', from);
        if (plus == std::string_view::npos) plus = pitches.size();
        note(tick, sounding, key(pitches.substr(from, plus - from)), velocity);
        from = plus + 1;
      }
    }
    // The full length is added whatever the gate, so shortened notes don't shift the rhythm.
    tick += ticks;
  }
  return tick;
}

void Track::chord(int tick, int length, const std::vector<int>& ks, int velocity) {
  for (int k : ks) note(tick, length, k, velocity);
}

void Track::arpeggio(int tick, const std::vector<int>& ks, std::string_view order, int step,
                     int velocity) {
  for (char c : order) {
    // A character below '0' wraps to a huge index, so the single test below catches both ends.
    std::size_t i = std::size_t(c - '0');
    if (i >= ks.size()) fail("arpeggio of " + name_ + " reaches past its chord");
    note(tick, step * kSixteenth * 9 / 10, ks[i], velocity);
    tick += step * kSixteenth;
  }
}

void Track::steps(int tick, std::string_view pattern, int k, int velocity) {
  for (char c : pattern) {
    if (c == 'x' || c == 'X') {
      note(tick, kSixteenth / 2, k, std::min(127, c == 'X' ? velocity + 24 : velocity));
    }
    // Blanks and bar lines take no time; any other character, such as '-', is a silent sixteenth.
    if (c != ' ' && c != '|') tick += kSixteenth;
  }
}

void save(const Song& song, const std::string& path) {
  const int end = song.endTick();
  bool endsOnTheLine = false;
  for (const Track& t : song.tracks) {
    for (const Note& n : t.notes()) {
      if (n.tick + n.length > end)
        fail(song.title + ": a note of " + t.name() + " runs past the end");
      endsOnTheLine = endsOnTheLine || n.tick + n.length == end;
    }
  }
  if (!endsOnTheLine) fail(song.title + ": no note is held to the last bar line");

  std::vector<unsigned char> file = {'M', 'T', 'h', 'd'};
  putBig(file, 6, 4);
  putBig(file, 1, 2);  // format 1: tracks played together
  // The extra one is the conductor track.
  putBig(file, std::uint32_t(song.tracks.size() + 1), 2);
  putBig(file, kTicksPerQuarter, 2);
  std::vector<unsigned char> c = conductor(song);
  file.insert(file.end(), c.begin(), c.end());
  for (const Track& t : song.tracks) {
    std::vector<unsigned char> b = instrument(t, end);
    file.insert(file.end(), b.begin(), b.end());
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // fclose is checked too, since buffered bytes may fail to reach the disk only then.
  if (f == nullptr || std::fwrite(file.data(), 1, file.size(), f) != file.size() ||
      std::fclose(f) != 0) {
    fail("cannot write " + path);
  }
}

}  // namespace music
