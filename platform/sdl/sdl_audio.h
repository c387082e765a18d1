// The music piece and the sounds on the program's sound device. The piece's "playing"
// comes from its own length on the clock, not from the synthesizer: FluidSynth keeps a
// piece going for seconds after its last note (some pieces never end there), while the
// game restarts a piece within 100 ms of its end.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl_output.h"

namespace plat::sdl {

class SdlMusic : public MusicDevice {
 public:
  // Without a sound device the pieces still open and run on the clock, silent, so that the
  // game sees them end and restart as it would with sound.
  explicit SdlMusic(AudioOutput& output) : output_(output) {}
  ~SdlMusic() override;

  bool open(const std::string& hostPath) override;
  void play(bool fromStart) override;
  void stop() override;
  void close() override;
  bool playing() override;
  void notFound(const std::string& hostPath) override;

 private:
  std::int64_t position() const;
  void silent(const std::string& hostPath, const std::string& why);
  void startFromBeginning();

  AudioOutput& output_;
  std::shared_ptr<const std::string> piece_;  // the open piece's bytes; null: none open
  bool started_ = false;                      // played since it was opened: a plain play resumes
  int lengthMs_ = 0;
  bool running_ = false;        // the piece advances on the clock
  std::int64_t startedAt_ = 0;  // clock time of position 0, while running
  std::int64_t position_ = 0;   // position reached, while not running
};

class SdlSound : public SoundDevice {
 public:
  explicit SdlSound(AudioOutput& output) : output_(output) {}

  bool play(const std::string& hostPath) override;

 private:
  AudioOutput& output_;
  // Loaded once each: the pick sound comes at every accepted pick.
  std::map<std::string, std::shared_ptr<const Samples>> loaded_;
};

}  // namespace plat::sdl
