#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_output.h"
#include "platform/sdl/sdl_synth.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"

namespace plat::sdl {

SdlBackend::SdlBackend() {
  // SIGINT and SIGTERM keep ending the program: SDL would turn them into a quit event,
  // which nothing here acts on (each window's close box is the game's business).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window surface would otherwise sit on an OpenGL renderer, which runs in software
  // on machines without a GPU: ten times the memory and a thread per core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The first click on a window that is not focused is a click of the game, as it was.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A press inside a window makes the X server send that window every button event until
  // the last button is up, wherever the pointer goes. SDL's own capture would grab the
  // pointer again, waiting for the X server at every press and release.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Compositions longer than 32 bytes (about ten Japanese characters) arrive whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drivers that show nothing: a game no one can see
  // would run for ever. Those drivers only serve when asked for by name (the tests do).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw std::runtime_error("no display to show the game on (is DISPLAY set?)");
  }
  // Text input is on only while a text box has the focus.
  SDL_StopTextInput();
  windowManager_ = windowManagerRuns();
  // SDL's audio starts only when something is first to sound (see AudioOutput); the
  // devices it then finds are no input of the game's.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  output_ = std::make_unique<AudioOutput>(true, findSoundFonts());
  music_ = std::make_unique<SdlMusic>(*output_);
  sound_ = std::make_unique<SdlSound>(*output_);
  SDL_AddEventWatch(&SdlBackend::watchEvent, this);
}

bool SdlBackend::audioAvailable() const {
  return output_->available();
}

int SdlBackend::watchEvent(void* self, SDL_Event* e) {
  // The soundfont loads once the main window is on the screen: neither the window nor
  // the first START waits for it.
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
    auto* backend = static_cast<SdlBackend*>(self);
    SdlWindowHost* shown = backend->window(int(e->window.windowID));
    if (shown && shown->kind() == WindowKind::Main) backend->output_->prepareMusic();
  }
  return 0;
}

SdlBackend::~SdlBackend() {
  SDL_DelEventWatch(&SdlBackend::watchEvent, this);
  music_.reset();
  sound_.reset();
  output_.reset();
  for (SdlWindowHost* w : windows_) w->detach();
  windows_.clear();
  SDL_Quit();
}

std::int64_t SdlBackend::nowMs() {
  return std::int64_t(SDL_GetTicks64());
}

void SdlBackend::sleepMs(int ms) {
  if (ms > 0) SDL_Delay(Uint32(ms));
}

std::unique_ptr<WindowHost> SdlBackend::createWindow(const WindowSpec& spec) {
  auto host = std::make_unique<SdlWindowHost>(*this, spec);
  windows_.push_back(host.get());
  return host;
}

void SdlBackend::windowGone(SdlWindowHost* w) {
  std::erase(windows_, w);
}

void SdlBackend::typicalFrameExtents(WindowKind kind, int& left, int& top, int& right,
                                     int& bottom) {
  FrameExtents frame;
  if (const auto& known = knownFrames_[std::size_t(kind)]) {
    frame = *known;
  } else if (windowManager_ && kind != WindowKind::Splash) {
    Backend::typicalFrameExtents(kind, frame.left, frame.top, frame.right, frame.bottom);
  }
  left = frame.left;
  top = frame.top;
  right = frame.right;
  bottom = frame.bottom;
}

void SdlBackend::frameSeen(WindowKind kind, const FrameExtents& frame) {
  // A window manager may not have told the frame yet just after the window appeared.
  bool none = frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
  if (none && windowManager_) return;
  knownFrames_[std::size_t(kind)] = frame;
}

SdlWindowHost* SdlBackend::window(int id) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [id](SdlWindowHost* w) { return w->id() == id; });
  return it == windows_.end() ? nullptr : *it;
}

SdlWindowHost* SdlBackend::waitingBox() const {
  auto it = std::find_if(windows_.rbegin(), windows_.rend(), [](SdlWindowHost* w) {
    return w->kind() == WindowKind::Dialog && w->onScreen();
  });
  return it == windows_.rend() ? nullptr : *it;
}

void SdlBackend::screenSize(int& width, int& height) {
  SDL_Rect r{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &r);
  width = r.w;
  height = r.h;
}

std::string SdlBackend::clipboardText() {
  char* text = SDL_GetClipboardText();  // "" when empty, never null but on no memory
  if (!text) return {};
  std::string result(text);
  SDL_free(text);
  return result;
}

MusicDevice& SdlBackend::music() {
  return *music_;
}
SoundDevice& SdlBackend::sound() {
  return *sound_;
}

std::uint64_t SdlBackend::clockSeed() {
  return std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::string SdlBackend::today() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &local);
  return text;
}

void SdlBackend::endProgram() {
  // Silent at once: nothing more reaches the sound device while the process goes.
  output_->mute();
  std::_Exit(0);
}

}  // namespace plat::sdl
