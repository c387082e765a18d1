// The music's synthesizer: one FluidSynth synthesizer with the General MIDI soundfont,
// loaded once for the whole run, and a new MIDI player for every piece started on it.
#pragma once

#include <fluidsynth/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::sdl {

// The soundfonts to load: the user's own choice ($SDL_SOUNDFONTS, paths separated by ':')
// first, else the first of the places Debian's packages put them, the small General MIDI
// one first. Empty when there is none.
std::vector<std::string> findSoundFonts();

class Synthesizer {
 public:
  // Loads the soundfonts (slow: a few megabytes of samples), keeping the threads FluidSynth
  // starts to the calling one. nullptr when none of them loads.
  static std::unique_ptr<Synthesizer> load(const std::vector<std::string>& soundFonts,
                                           int sampleRate);
  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  // The piece (a Standard MIDI File's bytes) from its beginning, in place of the one
  // playing; nullptr leaves it silent.
  void start(const std::string* piece);
  // True from the start until the piece's last event and the last note's fading.
  bool sounding();
  // Renders the next frames of 16-bit stereo into `interleaved`.
  void render(std::int16_t* interleaved, int frames);

 private:
  Synthesizer() = default;

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

}  // namespace plat::sdl
