#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/midi.h"

namespace plat::sdl {

namespace {

bool isFile(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::int64_t ticks() {
  return std::int64_t(SDL_GetTicks64());
}

}  // namespace

std::string findSoundFont() {
  // A user's explicit choice comes first; SDL_mixer itself would only look at it when
  // told to.
  if (const char* fromEnv = std::getenv("SDL_SOUNDFONTS"); fromEnv && *fromEnv) {
    return fromEnv;
  }
  static constexpr std::array kPlaces = {
      "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/soundfonts/default.sf2",    "/usr/share/soundfonts/FluidR3_GM.sf2",
  };
  for (const char* place : kPlaces) {
    if (isFile(place)) return place;
  }
  return {};
}

// --- Music

SdlMusic::~SdlMusic() {
  close();
}

bool SdlMusic::open(const std::string& hostPath) {
  std::optional<std::string> bytes = readFile(hostPath);
  if (!bytes) return false;
  std::optional<int> length = midiLengthMs(*bytes);
  if (!length) return false;

  close();
  open_ = true;
  lengthMs_ = *length;
  if (audio_) {
    // The mixer copies what it needs while loading; no soundfont or a synthesizer that
    // refuses the file leaves the piece silent.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (rw) music_ = Mix_LoadMUSType_RW(rw, MUS_MID, SDL_TRUE);
  }
  return true;
}

void SdlMusic::play(bool fromStart) {
  if (!open_) return;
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
  startedAt_ = ticks() - position_;
  if (music_) Mix_ResumeMusic();
}

void SdlMusic::startFromBeginning() {
  running_ = true;
  startedAt_ = ticks();
  position_ = 0;
  started_ = true;
  if (music_) Mix_PlayMusic(music_, 0);
}

void SdlMusic::stop() {
  if (!running_) return;
  position_ = position();
  running_ = false;
  if (music_) Mix_PauseMusic();
}

void SdlMusic::close() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  open_ = false;
  started_ = false;
  running_ = false;
  lengthMs_ = 0;
  position_ = 0;
}

bool SdlMusic::playing() {
  return open_ && running_ && position() < lengthMs_;
}

std::int64_t SdlMusic::position() const {
  if (!running_) return position_;
  return std::min<std::int64_t>(ticks() - startedAt_, lengthMs_);
}

// --- Sounds

SdlSound::~SdlSound() {
  if (audio_) Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
}

bool SdlSound::play(const std::string& hostPath) {
  if (!audio_) return false;
  auto found = chunks_.find(hostPath);
  if (found == chunks_.end()) {
    // A missing file is looked for again next time: it may be put there meanwhile.
    Mix_Chunk* chunk = Mix_LoadWAV(hostPath.c_str());
    if (!chunk) return false;
    found = chunks_.emplace(hostPath, chunk).first;
  }
  // One channel only: a new sound cuts the one playing.
  return Mix_PlayChannel(0, found->second, 0) == 0;
}

}  // namespace plat::sdl
