// Music written as note data and saved as a Standard MIDI File (format 1): one conductor
// track with the tempo and metre, then one track per instrument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace music {

constexpr int kTicksPerQuarter = 480;
constexpr int kSixteenth = kTicksPerQuarter / 4;
constexpr int kDrumChannel = 9;

struct Note {
  int tick = 0, length = 0, key = 0, velocity = 0;
};

class Track {
 public:
  // program: General MIDI program 0..127 (ignored on the drum channel).
  Track(std::string name, int channel, int program, int volume, int pan = 64, int reverb = 40);

  void note(int tick, int length, int key, int velocity);

  // Notes from text, from `tick` on; returns the tick after the last token. Tokens are
  // separated by blanks: a pitch ("c5", "f#4", "bb3"; several joined by '+' sound together)
  // or "r" for a rest, then ':' and a length in sixteenths. A note sounds for `gate` of its
  // length, so that repeated notes are heard apart; a trailing '=' holds it for all of it.
  // Bars of 4/4 may be separated by '|'; each must then be full.
  int phrase(int tick, std::string_view text, int velocity, double gate = 0.9);

  // The keys sounding together for `length` ticks (held for all of it).
  void chord(int tick, int length, const std::vector<int>& keys, int velocity);
  // The keys broken one at a time in the order of the digits of `order` (indices into keys),
  // each `step` sixteenths long, from tick.
  void arpeggio(int tick, const std::vector<int>& keys, std::string_view order, int step,
                int velocity);

  // One hit of `key` at every 'x' (accented 'X') of a step pattern in sixteenths, from tick.
  void steps(int tick, std::string_view pattern, int key, int velocity);

  const std::string& name() const { return name_; }
  int channel() const { return channel_; }
  int program() const { return program_; }
  int volume() const { return volume_; }
  int pan() const { return pan_; }
  int reverb() const { return reverb_; }
  const std::vector<Note>& notes() const { return notes_; }

 private:
  std::string name_;
  int channel_, program_, volume_, pan_, reverb_;
  std::vector<Note> notes_;
};

struct Song {
  std::string title;
  int bpm = 120;
  int beatsPerBar = 4;  // quarter-note beats
  int bars = 0;         // the piece ends exactly at the end of the last bar
  std::vector<Track> tracks;

  int barTicks() const { return beatsPerBar * kTicksPerQuarter; }
  int bar(int n) const { return n * barTicks(); }  // the first tick of bar n (from 0)
  int endTick() const { return bar(bars); }
};

// The key number of a pitch name such as "c4" (60), "f#5", "bb3".
int key(std::string_view pitch);
// The key numbers of blank-separated pitch names.
std::vector<int> keys(std::string_view pitches);

// Writes the song, after checking that it loops cleanly: no note runs past the last bar
// line and some note ends right on it. Exits the tool with a message on any fault.
void save(const Song& song, const std::string& path);

}  // namespace music
