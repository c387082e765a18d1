/*
 * Decodes MIDI and WAVE files held in memory into plain structs, and tells of rejected input
 * through an error string. Both parsers walk the bytes with a bounded cursor whose failure flag,
 * once set, stays set. The MIDI side hands each track's byte range to a second cursor and then
 * steps its own over the chunk; the WAVE side does the same for its format and sample chunks.
 * Whatever was decoded before an error stays in the result, so error has to be checked before the
 * rest is used.
 */
#include "sound_files.h"

namespace asset_test {

namespace {

// Reads the half-open range from at_ to end_. It holds a reference, so the string must outlive it,
// and the range must lie within the string.
class Reader {
 public:
  Reader(const std::string& bytes, std::size_t from, std::size_t to)
      : b_(bytes), at_(from), end_(to) {}
  bool done() const { return at_ >= end_; }
  std::size_t at() const { return at_; }
  bool has(std::size_t n) const { return at_ + n <= end_; }
  // Past the end this yields 0 and clears ok_ without moving, so a caller can read several fields
  // and check ok() once.
  int byte() { return has(1) ? static_cast<unsigned char>(b_[at_++]) : (ok_ = false, 0); }
  std::uint32_t big(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | std::uint32_t(byte());
    return v;
  }
  // Least significant byte first: 44 AC gives 0xAC44, which is 44100.
  std::uint32_t little(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t(byte()) << (8 * i);
    return v;
  }
  // Seven bits per byte, high bit set while more follow: 81 48 gives 1 * 128 + 72 = 200. A fourth
  // byte that still asks for more is a failure.
  std::uint32_t varLen() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int c = byte();
      v = (v << 7) | std::uint32_t(c & 0x7F);
      if ((c & 0x80) == 0) return v;
    }
    ok_ = false;
    return v;
  }
  std::string tag() {
    std::string t;
    for (int i = 0; i < 4; ++i) t += char(byte());
    return t;
  }
  // Takes all n bytes or none; on failure the position stays put.
  std::vector<unsigned char> take(std::size_t n) {
    if (!has(n)) {
      ok_ = false;
      return {};
    }
    std::vector<unsigned char> v(b_.begin() + long(at_), b_.begin() + long(at_ + n));
    at_ += n;
    return v;
  }
  bool ok() const { return ok_; }

 private:
  const std::string& b_;
  std::size_t at_, end_;
  bool ok_ = true;
};

std::string parseTrack(const std::string& bytes, std::size_t from, std::size_t to,
                       MidiTrack& track) {
  Reader r(bytes, from, to);
  int tick = 0, running = 0;
  bool ended = false;
  while (!r.done()) {
    if (ended) return "events after the end of the track";
    MidiEvent e;
    // The file stores the time since the previous event, so the ticks are summed to absolute ones.
    tick += int(r.varLen());
    e.tick = tick;
    int first = r.byte();
    if (first == 0xFF) {
      e.status = 0xFF;
      e.metaType = r.byte();
      e.data = r.take(r.varLen());
      ended = e.metaType == 0x2F;
      if (ended && !e.data.empty()) return "end of track with data";
    } else if (first == 0xF0 || first == 0xF7) {
      e.status = first;
      e.data = r.take(r.varLen());
    } else {
      // With running status a first byte below 0x80 is already data: after 90 3C 40, the bytes 3E
      // 40 make another event of status 0x90.
      if (first & 0x80) {
        running = first;
      } else if (running == 0) {
        return "data byte without a status";
      }
      e.status = running;
      int kind = running & 0xF0;
      if (first & 0x80) first = r.byte();
      e.data.push_back(static_cast<unsigned char>(first));
      // Kinds 0xC0 and 0xD0 carry one data byte, the other channel messages two.
      if (kind != 0xC0 && kind != 0xD0) e.data.push_back(static_cast<unsigned char>(r.byte()));
      for (unsigned char d : e.data) {
        if (d & 0x80) return "status byte where data was due";
      }
    }
    // Failed reads have filled in zeros, so the event must be dropped before it is stored.
    if (!r.ok()) return "event runs past the end of its chunk";
    track.events.push_back(e);
  }
  return ended ? "" : "no end of track";
}

}  // namespace

MidiFile parseMidi(const std::string& bytes) {
  MidiFile f;
  Reader r(bytes, 0, bytes.size());
  if (r.tag() != "MThd" || r.big(4) != 6) {
    f.error = "no MThd header of 6 bytes";
    return f;
  }
  f.format = int(r.big(2));
  const int count = int(r.big(2));
  f.division = int(r.big(2));
  if (f.division & 0x8000) {
    f.error = "time code division, not ticks per quarter";
    return f;
  }
  for (int i = 0; i < count; ++i) {
    if (r.tag() != "MTrk") {
      f.error = "track " + std::to_string(i) + " is no MTrk chunk";
      return f;
    }
    std::size_t length = r.big(4);
    // Checked before the track's range is built, so that the second cursor cannot leave the
    // string.
    if (!r.ok() || !r.has(length)) {
      f.error = "track " + std::to_string(i) + " runs past the file";
      return f;
    }
    f.tracks.emplace_back();
    std::string error = parseTrack(bytes, r.at(), r.at() + length, f.tracks.back());
    if (!error.empty()) {
      f.error = "track " + std::to_string(i) + ": " + error;
      return f;
    }
    r.take(length);
  }
  if (!r.done()) f.error = "bytes after the last track";
  return f;
}

Wav parseWav(const std::string& bytes) {
  Wav w;
  Reader r(bytes, 0, bytes.size());
  // The stored size leaves out the first 8 bytes: a file of 144 bytes must say 136.
  if (r.tag() != "RIFF" || r.little(4) != bytes.size() - 8 || r.tag() != "WAVE") {
    w.error = "no RIFF WAVE header of the file's length";
    return w;
  }
  bool haveFormat = false, haveData = false;
  while (!r.done()) {
    std::string id = r.tag();
    std::size_t length = r.little(4);
    if (!r.ok() || !r.has(length)) {
      w.error = "chunk " + id + " runs past the file";
      return w;
    }
    if (id == "fmt ") {
      Reader f(bytes, r.at(), r.at() + length);
      w.format = int(f.little(2));
      w.channels = int(f.little(2));
      w.rate = int(f.little(4));
      w.byteRate = int(f.little(4));
      w.blockAlign = int(f.little(2));
      w.bits = int(f.little(2));
      // A fmt chunk under 16 bytes leaves this false and ends up reported as missing.
      haveFormat = f.ok();
    } else if (id == "data") {
      if (length % 2 != 0) {
        w.error = "data of an odd length";
        return w;
      }
      Reader d(bytes, r.at(), r.at() + length);
      while (!d.done()) w.samples.push_back(std::int16_t(d.little(2)));
      haveData = true;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes up 6.
    r.take(length + (length & 1));
  }
  if (!haveFormat || !haveData) w.error = "no fmt or no data chunk";
  return w;
}

}  // namespace asset_test
