// The headless backend's music and sound: pieces on the virtual clock, sounds logged.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/devices.h"
#include "platform/midi.h"

namespace plat::headless {

namespace {

// A piece whose length nobody knows plays for a minute.
constexpr std::int64_t kUnknownLengthMs = 60'000;

// The error_code overload keeps a path that cannot be examined from throwing; it simply counts as
// no file.
bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool HeadlessBackend::Music::open(const std::string& hostPath) {
  if (!isFile(hostPath)) return false;
  // Lengths are looked up by bare file name, so pieces of the same name in two folders share what
  // setPieceLength stored.
  name = std::filesystem::path(hostPath).filename().string();
  auto known = backend.pieceLengths_.find(name);
  if (known != backend.pieceLengths_.end()) {
    length = known->second;
  } else {
    length = midiLengthMs(contents(hostPath)).value_or(kUnknownLengthMs);
  }
  isOpen = true;
  started = false;
  position = 0;
  return true;
}

// While started, the position follows from the clock and is capped at the length; once stopped, it
// is the stored one.
std::int64_t HeadlessBackend::Music::reached() const {
  if (!started) return position;
  return std::min(backend.now_ - startedAt, length);
}

void HeadlessBackend::Music::play(bool fromStart) {
  if (!isOpen) return;
  position = fromStart ? 0 : reached();
  // The start is dated back by the position: resuming at 3000 when the clock reads 10000 gives
  // 7000, so reached() carries on from 3000.
  startedAt = backend.now_ - position;
  started = true;
}

void HeadlessBackend::Music::stop() {
  // Must be read before started is cleared, or reached() would return the older stored position.
  position = reached();
  started = false;
}

void HeadlessBackend::Music::close() {
  isOpen = false;
  started = false;
  name.clear();
  position = 0;
}

bool HeadlessBackend::Music::playing() {
  // Running out does not clear started; the comparison with the clock is what ends the piece.
  return isOpen && started && backend.now_ - startedAt < length;
}

bool HeadlessBackend::Sound::play(const std::string& hostPath) {
  if (!isFile(hostPath)) return false;
  backend.soundLog_.push_back(hostPath);
  return true;
}

void HeadlessBackend::setPieceLength(const std::string& fileName, int ms) {
  pieceLengths_[fileName] = ms;
}

std::string HeadlessBackend::openPiece() const {
  return music_->isOpen ? music_->name : "";
}

bool HeadlessBackend::pieceSounding() {
  return music_->playing();
}

std::vector<std::string> HeadlessBackend::mciCommands() const {
  std::vector<std::string> commands;
  for (const auto& [command, result] : mciLog_) commands.push_back(command);
  return commands;
}

}  // namespace plat::headless
