// Readers for the music and sound files, strict enough to reject a malformed file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asset_test {

struct MidiEvent {
  int tick = 0;
  int status = 0;     // 0xFF for a meta event
  int metaType = -1;  // meta events only
  std::vector<unsigned char> data;
};

struct MidiTrack {
  std::vector<MidiEvent> events;
};

struct MidiFile {
  int format = -1;
  int division = 0;  // ticks per quarter note
  std::vector<MidiTrack> tracks;
  std::string error;  // empty when the file is well formed
};

// A Standard MIDI File: header, then every chunk parsed event by event (running status
// included); each track must end with its end-of-track event, exactly at the chunk's end.
MidiFile parseMidi(const std::string& bytes);

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0, byteRate = 0;
  std::vector<std::int16_t> samples;  // interleaved
  std::string error;

  double seconds() const {
    return channels == 0 || rate == 0 ? 0 : double(samples.size()) / channels / rate;
  }
};

// A RIFF WAVE file with a fmt chunk and a data chunk of 16-bit PCM.
Wav parseWav(const std::string& bytes);

}  // namespace asset_test
