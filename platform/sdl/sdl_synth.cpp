#include "platform/sdl/sdl_synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <sstream>

namespace plat::sdl {

namespace {

// The music's level beside the sounds (FluidSynth's own 0.2 is far quieter).
constexpr float kGain = 1.2f;

bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// FluidSynth built with OpenMP loads a soundfont's samples on a pool of one thread per
// core, which then stays for the life of the process; one thread loads the small General
// MIDI soundfont quickly enough. The call only concerns the calling thread, and is there
// only when OpenMP came with FluidSynth.
void keepOpenMpToThisThread() {
  using SetThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

}  // namespace

std::vector<std::string> findSoundFonts() {
  std::vector<std::string> found;
  if (const char* fromEnv = std::getenv("SDL_SOUNDFONTS"); fromEnv && *fromEnv) {
    std::istringstream list(fromEnv);
    for (std::string path; std::getline(list, path, ':');) {
      if (!path.empty()) found.push_back(path);
    }
    return found;
  }
  static constexpr std::array kPlaces = {
      "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/soundfonts/default.sf2",    "/usr/share/soundfonts/FluidR3_GM.sf2",
  };
  for (const char* place : kPlaces) {
    if (isFile(place)) {
      found.emplace_back(place);
      break;
    }
  }
  return found;
}

std::unique_ptr<Synthesizer> Synthesizer::load(const std::vector<std::string>& soundFonts,
                                               int sampleRate) {
  // What goes wrong is said once, by the caller; FluidSynth would add lines of its own.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  keepOpenMpToThisThread();

  std::unique_ptr<Synthesizer> s(new Synthesizer);
  s->settings_ = new_fluid_settings();
  if (!s->settings_) return nullptr;
  fluid_settings_setnum(s->settings_, "synth.sample-rate", sampleRate);
  s->synth_ = new_fluid_synth(s->settings_);
  if (!s->synth_) return nullptr;
  fluid_synth_set_gain(s->synth_, kGain);
  bool loaded = false;
  for (const std::string& path : soundFonts) {
    // A later soundfont's presets stand before an earlier one's.
    if (isFile(path) && fluid_synth_sfload(s->synth_, path.c_str(), 1) != FLUID_FAILED) {
      loaded = true;
    }
  }
  if (!loaded) return nullptr;
  return s;
}

Synthesizer::~Synthesizer() {
  if (player_) delete_fluid_player(player_);
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void Synthesizer::start(const std::string* piece) {
  if (player_) {
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  fluid_synth_all_sounds_off(synth_, -1);
  if (!piece) return;
  // A new player resets the synthesizer as it loads the piece: each piece begins on
  // fresh channels, as on a synthesizer of its own.
  player_ = new_fluid_player(synth_);
  if (!player_) return;
  if (fluid_player_add_mem(player_, piece->data(), piece->size()) != FLUID_OK ||
      fluid_player_play(player_) != FLUID_OK) {
    delete_fluid_player(player_);
    player_ = nullptr;
  }
}

bool Synthesizer::sounding() {
  bool playing = player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
  return playing || fluid_synth_get_active_voice_count(synth_) > 0;
}

void Synthesizer::render(std::int16_t* interleaved, int frames) {
  fluid_synth_write_s16(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
}

}  // namespace plat::sdl
