/*
 * Checks and reads music and sound files and passes them to AudioOutput, which does the sounding.
 * A piece goes through open(), then play() and stop() as often as wanted, then close(); the output
 * shares its bytes, while a clock kept here tells how far it has got. Sounds are converted once to
 * the output's sample format and kept by path. A file that cannot be used brings a notice and a
 * false result.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/midi.h"

namespace plat::sdl {

namespace {

// Asked before opening: on Linux a stream can open a directory and fails only when read. stat()
// follows links, so a link to a regular file passes.
bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFile(const std::string& path) {
  if (!isFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::int64_t ticks() {
  return std::int64_t(SDL_GetTicks64());
}

// The WAV file in the output's format; nullptr, with the reason, when it cannot be read.
std::shared_ptr<const Samples> loadWav(const std::string& path, std::string& error) {
  if (!isFile(path)) {
    error = "is not there";
    return nullptr;
  }
  auto unreadable = [&error] {
    error = std::string("cannot be read (") + SDL_GetError() + ")";
    return nullptr;
  };
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return unreadable();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                        AudioOutput::kChannels, AudioOutput::kRate) < 0) {
    SDL_FreeWAV(data);
    return unreadable();
  }
  // Converted in place, in a buffer as large as the conversion needs on the way.
  std::size_t room = std::size_t(length) * std::max(cvt.len_mult, 1);
  // room counts bytes and the vector 16-bit samples, so an odd count is rounded up: 1000 bytes
  // with a len_mult of 4 need 4000 bytes, or 2000 samples; 1001 bytes with a len_mult of 1 need
  // 501.
  auto samples = std::make_shared<Samples>((room + 1) / sizeof(std::int16_t));
  auto* bytes = reinterpret_cast<Uint8*>(samples->data());
  std::copy(data, data + length, bytes);
  SDL_FreeWAV(data);
  cvt.buf = bytes;
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return unreadable();
  samples->resize((cvt.needed ? std::size_t(cvt.len_cvt) : length) / sizeof(std::int16_t));
  samples->shrink_to_fit();
  return samples;
}

}  // namespace

// --- Music

SdlMusic::~SdlMusic() {
  close();
}

bool SdlMusic::open(const std::string& hostPath) {
  std::optional<std::string> bytes = readFile(hostPath);
  std::optional<int> length = bytes ? midiLengthMs(*bytes) : std::nullopt;
  if (!length) {
    silent(hostPath, bytes ? "is no MIDI file" : "cannot be read");
    return false;
  }
  // Closed only now that the new file has proved good: a failed open leaves the earlier piece as
  // it was.
  close();
  piece_ = std::make_shared<const std::string>(std::move(*bytes));
  lengthMs_ = *length;
  output_.prepareMusic();
  return true;
}

void SdlMusic::notFound(const std::string& hostPath) {
  silent(hostPath, "is not there");
}

void SdlMusic::silent(const std::string& hostPath, const std::string& why) {
  output_.notice("music " + hostPath,
                 "the music piece " + hostPath + " " + why + ": it stays silent");
}

void SdlMusic::play(bool fromStart) {
  if (!piece_) return;
  if (fromStart) {
    startFromBeginning();
    return;
  }
  // A piece that is sounding, or one that stands at its end, has nothing to resume.
  if (running_ || position_ >= lengthMs_) return;
  if (!started_) {
    startFromBeginning();
    return;
  }
  running_ = true;
  // Backdated so that the clock carries on from the stop: for a piece stopped at 3000 and resumed
  // at tick 10000, startedAt_ is 7000, and at tick 10500 position() gives 3500.
  startedAt_ = ticks() - position_;
  output_.resumePiece();
}

void SdlMusic::startFromBeginning() {
  running_ = true;
  startedAt_ = ticks();
  position_ = 0;
  started_ = true;
  output_.startPiece(piece_);
}

void SdlMusic::stop() {
  if (!running_) return;
  // Taken while running_ is still true; after that, position() would only hand back the old
  // position_.
  position_ = position();
  running_ = false;
  output_.pausePiece();
}

void SdlMusic::close() {
  if (piece_) output_.endPiece();
  piece_.reset();
  started_ = false;
  running_ = false;
  lengthMs_ = 0;
  position_ = 0;
}

// Reaching the end leaves running_ set, so a plain play() then does nothing and only play(true)
// starts the piece again.
bool SdlMusic::playing() {
  return piece_ && running_ && position() < lengthMs_;
}

std::int64_t SdlMusic::position() const {
  if (!running_) return position_;
  return std::min<std::int64_t>(ticks() - startedAt_, lengthMs_);
}

// --- Sounds

bool SdlSound::play(const std::string& hostPath) {
  if (!output_.available()) return false;
  auto found = loaded_.find(hostPath);
  if (found == loaded_.end()) {
    // A file that cannot be read is looked for again next time: it may be put there
    // meanwhile.
    std::string error;
    std::shared_ptr<const Samples> samples = loadWav(hostPath, error);
    if (!samples) {
      output_.notice("sound " + hostPath,
                     "the sound " + hostPath + " " + error + ": it stays silent");
      return false;
    }
    found = loaded_.emplace(hostPath, std::move(samples)).first;
  }
  output_.startSound(found->second);
  return true;
}

}  // namespace plat::sdl
