// The music piece and the sounds on SDL2_mixer. The piece's "playing" comes from its own
// length on the clock, not from the mixer: FluidSynth keeps reporting a piece as playing
// for seconds after its last note (some pieces never end there), while the game restarts
// a piece within 100 ms of its end.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/backend.h"

namespace plat::sdl {

// Soundfonts in the places Debian's packages put them, the small General MIDI one first
// (the synthesizer loads it again for every piece opened).
std::string findSoundFont();

class SdlMusic : public MusicDevice {
 public:
  // Without audio the pieces still open and run on the clock, silent, so that the game
  // sees them end and restart as it would with sound.
  explicit SdlMusic(bool audio) : audio_(audio) {}
  ~SdlMusic() override;

  bool open(const std::string& hostPath) override;
  void play(bool fromStart) override;
  void stop() override;
  void close() override;
  bool playing() override;

 private:
  std::int64_t position() const;
  void startFromBeginning();

  bool audio_;
  bool open_ = false;
  Mix_Music* music_ = nullptr;  // nullptr: the piece runs silent
  bool started_ = false;        // played since it was opened: a plain play resumes
  int lengthMs_ = 0;
  bool running_ = false;        // the piece advances on the clock
  std::int64_t startedAt_ = 0;  // clock time of position 0, while running
  std::int64_t position_ = 0;   // position reached, while not running
};

class SdlSound : public SoundDevice {
 public:
  explicit SdlSound(bool audio) : audio_(audio) {}
  ~SdlSound() override;

  bool play(const std::string& hostPath) override;

 private:
  bool audio_;
  // Loaded once each: the pick sound comes at every accepted pick.
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace plat::sdl
