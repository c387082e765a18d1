/*
 * Plays one MIDI piece and one sound at a time through an SDL audio device, which is opened only
 * when there is something to play. Callers record what they want under mutex_, and demand() starts
 * or wakes a worker thread that loads the synthesizer and opens and closes the device. SDL's
 * callback copies those wishes, renders the music, mixes the sound over it and notes what has run
 * out. The start counters show the callback a new start; idle_ tells the worker that the device
 * has gone quiet.
 */
#include "platform/sdl/sdl_output.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/sdl/sdl_synth.h"

namespace plat::sdl {

namespace {

constexpr int kBufferFrames = 1024;
// Silent buffers before the device closes: the last ones handed to it may still be playing.
constexpr int kIdleBuffers = 4;

// ALSA writes lines of its own on standard error when it finds no sound card; the line the
// output says is enough. (Only when ALSA is there: SDL may play through something else.)
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void keepAlsaQuiet() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
    set(&quietAlsa);
  }
}

std::string joined(const std::vector<std::string>& paths) {
  std::string all;
  for (const std::string& p : paths) all += (all.empty() ? "" : ", ") + p;
  return all;
}

}  // namespace

AudioOutput::AudioOutput(bool audio, std::vector<std::string> soundFonts)
    : audio_(audio), soundFonts_(std::move(soundFonts)) {}

AudioOutput::~AudioOutput() {
  {
    // Set under the lock, so that the worker cannot miss it between its check and its wait. The
    // join must come before the members go: the worker closes the device on its way out, and with
    // it ends the callback that uses them.
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool AudioOutput::available() {
  std::lock_guard lock(mutex_);
  return audio_ && !deviceFailed_;
}

void AudioOutput::prepareMusic() {
  std::lock_guard lock(mutex_);
  loadWanted_ = true;
  demand();
}

void AudioOutput::startPiece(std::shared_ptr<const std::string> midi) {
  std::lock_guard lock(mutex_);
  piece_ = std::move(midi);
  ++pieceStarts_;
  pieceRunning_ = true;
  pieceDone_ = false;
  loadWanted_ = true;
  demand();
}

void AudioOutput::pausePiece() {
  std::lock_guard lock(mutex_);
  pieceRunning_ = false;
}

void AudioOutput::resumePiece() {
  std::lock_guard lock(mutex_);
  pieceRunning_ = true;
  demand();
}

void AudioOutput::endPiece() {
  std::lock_guard lock(mutex_);
  piece_.reset();
  pieceRunning_ = false;
}

void AudioOutput::startSound(std::shared_ptr<const Samples> samples) {
  std::lock_guard lock(mutex_);
  sound_ = std::move(samples);
  ++soundStarts_;
  soundActive_ = true;
  demand();
}

void AudioOutput::mute() {
  std::lock_guard lock(mutex_);
  muted_ = true;
}

// A cause is printed once, even if a later text differs. The set has a mutex of its own because
// openDevice() gets here through deviceMissing() with mutex_ held; nothing in here may take
// mutex_.
void AudioOutput::notice(const std::string& cause, const std::string& text) {
  std::lock_guard lock(noticeMutex_);
  if (!noticed_.insert(cause).second) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
}

void AudioOutput::deviceMissing(const std::string& why) {
  notice("device", "no sound device (" + why + "): music and sounds stay silent");
}

bool AudioOutput::deviceOpen() {
  std::lock_guard lock(mutex_);
  return device_ != 0;
}

AudioOutput::Synth AudioOutput::synth() {
  std::lock_guard lock(mutex_);
  if (!loadDone_) return Synth::NotLoaded;
  return synth_ ? Synth::Loaded : Synth::Failed;
}

// Needs mutex_ held. Music counts only once the synthesizer is there, so a piece started during
// the load opens no device until the load is done; a sound needs no synthesizer.
bool AudioOutput::wantsDevice() const {
  if (!audio_ || muted_ || deviceFailed_) return false;
  bool music = piece_ && pieceRunning_ && !pieceDone_ && synth_;
  return music || soundActive_;
}

// Needs mutex_ held. Clearing idle_ calls off a close that the callback has asked for and the
// worker has not begun.
void AudioOutput::demand() {
  if (!audio_) return;
  idle_ = false;
  if (!worker_.joinable()) worker_ = std::thread(&AudioOutput::work, this);
  wake_.notify_one();
}

// --- The output's thread

void AudioOutput::work() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (loadWanted_ && !loadTried_) {
      // Loading is tried once: loadTried_ stays set, and a failure shows as loadDone_ with a null
      // synth_. The lock is let go for the load, so that callers need not wait for it.
      loadTried_ = true;
      lock.unlock();
      std::unique_ptr<Synthesizer> synth = Synthesizer::load(soundFonts_, kRate);
      // The load frees megabytes of scratch memory, which would stay with this thread's
      // heap for the whole run.
      malloc_trim(0);
      if (!synth && soundFonts_.empty()) {
        notice("soundfont", "no soundfont found (timgm6mb-soundfont has one): music stays silent");
      } else if (!synth) {
        notice("soundfont",
               "the soundfont " + joined(soundFonts_) + " could not be loaded: music stays silent");
      }
      lock.lock();
      synth_ = std::move(synth);
      loadDone_ = true;
    } else if (!device_ && wantsDevice()) {
      openDevice(lock);
    } else if (device_ && idle_ && !wantsDevice()) {
      closeDevice(lock);
    } else {
      wake_.wait(lock);
    }
  }
  if (device_) closeDevice(lock);
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::openDevice(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  std::string error;
  SDL_AudioDeviceID id = openSdlDevice(error);
  lock.lock();
  if (id == 0) {
    deviceFailed_ = true;
    soundActive_ = false;
    deviceMissing(error);
    return;
  }
  // The device already runs by now and its callback may have counted silent buffers, so the count
  // starts afresh.
  device_ = id;
  silentBuffers_ = 0;
  idle_ = false;
}

SDL_AudioDeviceID AudioOutput::openSdlDevice(std::string& error) {
  if (!sdlAudio_) {
    keepAlsaQuiet();
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlAudio_) {
      error = SDL_GetError();
      return 0;
    }
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::fill;
  want.userdata = this;
  // SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    error = SDL_GetError();
    // Nothing tries again: SDL's audio, with whatever threads it keeps, can go.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    return 0;
  }
  SDL_PauseAudioDevice(id, 0);
  return id;
}

void AudioOutput::closeDevice(std::unique_lock<std::mutex>& lock) {
  SDL_AudioDeviceID id = device_;
  device_ = 0;
  // The callback may be waiting for the lock: closing waits for the callback.
  lock.unlock();
  SDL_CloseAudioDevice(id);
  lock.lock();
}

// --- The audio callback

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                       bytes / int(sizeof(std::int16_t)));
}

void AudioOutput::mix(std::int16_t* out, int samples) {
  Wanted wanted;
  {
    // Copied under the lock and rendered without it, so that callers do not wait for the
    // synthesizer. The shared pointers keep piece and sound alive if they are replaced meanwhile;
    // the plain synth pointer holds because synth_ is set once and the worker closes the device
    // before it is destroyed.
    std::lock_guard lock(mutex_);
    wanted = {piece_, pieceStarts_, pieceRunning_, sound_, soundStarts_, muted_, synth_.get()};
  }
  bool music = renderMusic(wanted, out, samples);
  bool sound = addSound(wanted, out, samples);
  if (wanted.muted) std::fill(out, out + samples, std::int16_t(0));

  // What has played out, and whether the device has had nothing to play for a while.
  std::lock_guard lock(mutex_);
  // A start made while this buffer was being mixed has moved the counter past the callback's copy.
  // The flag then stays set, or the new sound would count as played out; pieceDone_ follows the
  // same rule.
  if (!mixSound_ && soundStarts_ == mixSoundStarts_) soundActive_ = false;
  if (wanted.synth && mixPiece_ && wanted.running && !music && pieceStarts_ == mixPieceStarts_) {
    pieceDone_ = true;
  }
  silentBuffers_ = music || sound ? 0 : silentBuffers_ + 1;
  // A paused piece counts as silence too, so a long enough pause closes the device; resumePiece()
  // has it opened again.
  if (silentBuffers_ >= kIdleBuffers && !wantsDevice() && !idle_) {
    idle_ = true;
    wake_.notify_one();
  }
}

bool AudioOutput::renderMusic(const Wanted& wanted, std::int16_t* out, int samples) {
  Synthesizer* synth = wanted.synth;
  // A piece that has not changed goes on where it was; one played before the synthesizer
  // was there starts now.
  if (synth && (wanted.piece != mixPiece_ || wanted.pieceStarts != mixPieceStarts_)) {
    synth->start(wanted.piece.get());
    mixPiece_ = wanted.piece;
    mixPieceStarts_ = wanted.pieceStarts;
  }
  if (!synth || !mixPiece_ || !wanted.running) {
    std::fill(out, out + samples, std::int16_t(0));
    return false;
  }
  synth->render(out, samples / kChannels);
  return synth->sounding();
}

bool AudioOutput::addSound(const Wanted& wanted, std::int16_t* out, int samples) {
  // Compared by count, since the same sound played again is the same pointer. A new start cuts off
  // the sound before it.
  if (wanted.soundStarts != mixSoundStarts_) {
    mixSound_ = wanted.sound;
    mixSoundStarts_ = wanted.soundStarts;
    mixSoundAt_ = 0;
  }
  if (!mixSound_) return false;
  // Limited to what is left of the sound: 5000 values in buffers of 2048 go out as 2048, 2048 and
  // 904. Then mixSound_ is dropped, and the next buffer reports no sound.
  std::size_t n = std::min(std::size_t(samples), mixSound_->size() - mixSoundAt_);
  SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out),
                     reinterpret_cast<const Uint8*>(mixSound_->data() + mixSoundAt_), AUDIO_S16SYS,
                     Uint32(n * sizeof(std::int16_t)), SDL_MIX_MAXVOLUME);
  mixSoundAt_ += n;
  if (mixSoundAt_ >= mixSound_->size()) mixSound_.reset();
  return true;
}

}  // namespace plat::sdl
