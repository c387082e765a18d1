// The length of a Standard MIDI File, read from its events and tempo map.
#include "platform/midi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per quarter note: 120 bpm

// A cursor over bytes that never reads past their end: every read says whether it could.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::size_t left() const { return bytes_.size() - pos_; }

  bool byte(std::uint8_t& value) {
    if (atEnd()) return false;
    value = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool bigEndian(int count, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      std::uint8_t b;
      if (!byte(b)) return false;
      value = (value << 8) | b;
    }
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits each.
  bool quantity(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!byte(b)) return false;
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool skip(std::uint32_t count) {
    if (count > left()) return false;
    pos_ += count;
    return true;
  }
  bool take(std::uint32_t count, std::string_view& part) {
    if (count > left()) return false;
    part = bytes_.substr(pos_, count);
    pos_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microsPerQuarter;
};

// Data bytes that follow a channel message's status byte.
int channelDataBytes(std::uint8_t status) {
  std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track's events; returns the tick of its last event and adds its tempo changes.
// A track may end without its end-of-track event when its chunk ends between events.
std::optional<std::uint64_t> readTrack(std::string_view body, std::vector<TempoChange>& tempos) {
  Reader in(body);
  std::uint64_t tick = 0;
  // Meta and system exclusive events should cancel running status, but writers that keep
  // it across them are common, and a player follows them; so does the length.
  std::uint8_t running = 0;
  while (!in.atEnd()) {
    std::uint32_t delta;
    std::uint8_t status;
    if (!in.quantity(delta) || !in.byte(status)) return std::nullopt;
    tick += delta;
    if (status < 0x80) {
      // Running status: this byte is the first data byte of a message like the last one.
      if (running == 0 || !in.skip(channelDataBytes(running) - 1)) return std::nullopt;
    } else if (status < 0xF0) {
      running = status;
      if (!in.skip(channelDataBytes(status))) return std::nullopt;
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length;
      if (!in.quantity(length) || !in.skip(length)) return std::nullopt;
    } else if (status == 0xFF) {
      std::uint8_t type;
      std::uint32_t length;
      std::string_view data;
      if (!in.byte(type) || !in.quantity(length) || !in.take(length, data)) return std::nullopt;
      if (type == 0x2F) break;
      std::uint32_t micros;
      if (type == 0x51 && Reader(data).bigEndian(3, micros)) {
        tempos.push_back({tick, micros});
      }
    } else {
      return std::nullopt;  // real-time and common messages have no place in a file
    }
  }
  return tick;
}

// Microseconds from the start to `tick` under the tempo map (sorted by tick).
double microsecondsAt(std::uint64_t tick, const std::vector<TempoChange>& tempos,
                      std::uint32_t ticksPerQuarter) {
  double micros = 0;
  std::uint64_t from = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempos) {
    if (change.tick >= tick) break;
    micros += static_cast<double>(change.tick - from) * tempo / ticksPerQuarter;
    from = change.tick;
    tempo = change.microsPerQuarter;
  }
  return micros + static_cast<double>(tick - from) * tempo / ticksPerQuarter;
}

}  // namespace

std::optional<int> midiLengthMs(std::string_view bytes) {
  Reader in(bytes);
  std::string_view id;
  std::uint32_t headerLength, format, tracks, division;
  if (!in.take(4, id) || id != "MThd" || !in.bigEndian(4, headerLength) || headerLength < 6 ||
      !in.bigEndian(2, format) || !in.bigEndian(2, tracks) || !in.bigEndian(2, division) ||
      !in.skip(headerLength - 6)) {
    return std::nullopt;
  }
  // Time-code divisions and independent sequences are not music this game plays.
  if (format > 1 || (division & 0x8000) != 0 || division == 0) return std::nullopt;
  if (tracks == 0 || (format == 0 && tracks != 1)) return std::nullopt;

  std::vector<TempoChange> tempos;
  std::uint64_t lastTick = 0;
  std::uint32_t found = 0;
  // Chunks of other kinds are skipped, as the format allows; whatever follows the last
  // track is not read.
  while (found < tracks) {
    std::string_view type, body;
    std::uint32_t length;
    if (!in.take(4, type) || !in.bigEndian(4, length) || !in.take(length, body)) {
      return std::nullopt;
    }
    if (type != "MTrk") continue;
    std::optional<std::uint64_t> end = readTrack(body, tempos);
    if (!end) return std::nullopt;
    lastTick = std::max(lastTick, *end);
    ++found;
  }

  // Tracks bring their tempo changes in their own order; at one tick the later track's wins.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double ms = std::round(microsecondsAt(lastTick, tempos, division) / 1000.0);
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

}  // namespace plat
