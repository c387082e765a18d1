// The program's one sound device: the music piece from the synthesizer and the one sound,
// mixed in SDL's audio callback.
//
// The device is open only while something sounds: SDL's audio thread wakes at every buffer
// even while paused, and the game idles for long stretches. Opening and closing it, and
// loading the soundfont, happen on a thread of the output's own, so that the game's one
// thread never waits for them: it only hands over what should sound. The synthesizer is
// used by the audio callback alone once it has loaded.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace plat::sdl {

class Synthesizer;

// 16-bit stereo samples at the output's rate, interleaved.
using Samples = std::vector<std::int16_t>;

class AudioOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // With `audio` false nothing ever sounds. SDL's audio starts on the output's thread when
  // something is first to sound, and stays up for the rest of the run.
  AudioOutput(bool audio, std::vector<std::string> soundFonts);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // False once it is known that nothing can sound, for want of a device.
  bool available();
  // Loads the soundfont in the background, once, unless that has begun.
  void prepareMusic();

  // The music piece (a Standard MIDI File) from its beginning, in place of the one there;
  // paused where it is; on again; gone.
  void startPiece(std::shared_ptr<const std::string> midi);
  void pausePiece();
  void resumePiece();
  void endPiece();
  // The sound from its beginning: it cuts the one playing.
  void startSound(std::shared_ptr<const Samples> samples);
  // Nothing sounds any more (the program is ending).
  void mute();

  // Says on standard error why music or sounds stay silent: once for each cause in the run.
  void notice(const std::string& cause, const std::string& text);
  void deviceMissing(const std::string& why);

  // What the tests look at: the device is open; the synthesizer's load.
  bool deviceOpen();
  enum class Synth { NotLoaded, Loaded, Failed };
  Synth synth();

 private:
  // What should sound, as the audio callback takes it over.
  struct Wanted {
    std::shared_ptr<const std::string> piece;
    unsigned pieceStarts = 0;
    bool running = false;
    std::shared_ptr<const Samples> sound;
    unsigned soundStarts = 0;
    bool muted = false;
    Synthesizer* synth = nullptr;
  };
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);
  void mix(std::int16_t* out, int samples);
  // Each writes its part into the buffer and tells whether it sounded.
  bool renderMusic(const Wanted& wanted, std::int16_t* out, int samples);
  bool addSound(const Wanted& wanted, std::int16_t* out, int samples);
  // The thread that loads the soundfont and opens and closes the device.
  void work();
  void openDevice(std::unique_lock<std::mutex>& lock);
  // Starts SDL's audio the first time; 0, with SDL's reason, when no device opens.
  SDL_AudioDeviceID openSdlDevice(std::string& error);
  void closeDevice(std::unique_lock<std::mutex>& lock);
  // With the lock held.
  bool wantsDevice() const;
  void demand();

  const bool audio_;
  const std::vector<std::string> soundFonts_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
  bool quit_ = false;
  bool loadWanted_ = false, loadTried_ = false, loadDone_ = false;
  std::unique_ptr<Synthesizer> synth_;
  bool sdlAudio_ = false;  // SDL's audio is up
  SDL_AudioDeviceID device_ = 0;
  bool deviceFailed_ = false;
  bool muted_ = false;
  // What should sound, as the game's thread says: the piece with the number of its last
  // start from the beginning, whether it runs, and whether it has died away (the callback
  // tells); the sound with the number of its start, until it has played out.
  std::shared_ptr<const std::string> piece_;
  unsigned pieceStarts_ = 0;
  bool pieceRunning_ = false;
  bool pieceDone_ = false;
  std::shared_ptr<const Samples> sound_;
  unsigned soundStarts_ = 0;
  bool soundActive_ = false;
  int silentBuffers_ = 0;
  bool idle_ = false;  // the device has had nothing to play for a while

  // The audio callback's own.
  std::shared_ptr<const std::string> mixPiece_;
  unsigned mixPieceStarts_ = 0;
  std::shared_ptr<const Samples> mixSound_;
  unsigned mixSoundStarts_ = 0;
  std::size_t mixSoundAt_ = 0;

  std::mutex noticeMutex_;
  std::set<std::string> noticed_;
};

}  // namespace plat::sdl
