// The real backend: windows, input and the clock from SDL2, music through FluidSynth and
// sounds mixed with it on SDL's sound device.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

union SDL_Event;

namespace plat::sdl {

class SdlWindowHost;
class AudioOutput;
class SdlMusic;
class SdlSound;

// Border and caption around a client area.
struct FrameExtents {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class SdlBackend : public Backend {
 public:
  // Starts SDL's video (throws std::runtime_error when there is no display). Its audio
  // starts in the background when something is first to sound; without a sound device or
  // a soundfont the program is silent. The soundfont loads in the background once the
  // main window is on the screen (or once a piece is opened).
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::int64_t nowMs() override;
  void sleepMs(int ms) override;
  bool waitEvent(InputEvent& ev, std::int64_t deadlineMs) override;

  std::unique_ptr<WindowHost> createWindow(const WindowSpec& spec) override;
  // The frame a window of the kind had when last shown; before that none when no window
  // manager runs, else the usual guess.
  void typicalFrameExtents(WindowKind kind, int& left, int& top, int& right, int& bottom) override;
  void screenSize(int& width, int& height) override;
  std::string clipboardText() override;

  MusicDevice& music() override;
  SoundDevice& sound() override;

  std::uint64_t clockSeed() override;
  std::string today() override;

  [[noreturn]] void endProgram() override;

  // False once SDL has been found to have no sound device to play on (the program then
  // runs silent).
  bool audioAvailable() const;
  AudioOutput& audioOutput() { return *output_; }

  // Used by the windows.
  void windowGone(SdlWindowHost* w);
  void frameSeen(WindowKind kind, const FrameExtents& frame);
  // The window of that id, or nullptr.
  SdlWindowHost* window(int id) const;
  // The message box on the screen, waiting for an answer, or nullptr.
  SdlWindowHost* waitingBox() const;
  bool windowManager() const { return windowManager_; }

 private:
  // Sees every event as SDL queues it.
  static int watchEvent(void* self, SDL_Event* e);
  // Turns one SDL event into input of the window system; false for events it ignores.
  bool translate(const SDL_Event& e, InputEvent& ev);
  // The buttons held, and the window that took the first of them.
  void trackPress(int window, int button, bool down);
  // Where the pointer is now, in the client area of that window (asks the X server).
  void pointerIn(int windowId, int& x, int& y) const;

  bool windowManager_ = true;
  std::array<std::optional<FrameExtents>, 3> knownFrames_;  // by WindowKind
  std::vector<SdlWindowHost*> windows_;
  int buttonsHeld_ = 0;  // MouseButton bits held down
  int pressWindow_ = 0;  // the window that took the press while a button is held
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<SdlMusic> music_;
  std::unique_ptr<SdlSound> sound_;
};

}  // namespace plat::sdl
