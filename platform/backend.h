// What a backend supplies to the window system: a clock, input, the screen, audio and
// the end of the program. The real one is platform/sdl, the test one platform/headless.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/events.h"
#include "platform/surface.h"

namespace plat {

enum class WindowKind {
  Main,    // caption, icon, fixed single border, minimise and close, no maximise
  Splash,  // no border, no caption, not in the task bar
  Dialog,  // a modal message box: caption and border, no minimise, no task bar entry, kept
           // above its owner
};

struct WindowSpec {
  WindowKind kind = WindowKind::Main;
  int clientWidth = 0;
  int clientHeight = 0;
  int x = 0, y = 0;  // outer top left on the screen; windows are created at their final place
  std::string caption;
  const Surface* icon = nullptr;  // pure black pixels are see-through
  int owner = 0;                  // a message box's owner (WindowHost::id), 0 for none
};

// One top-level window on the screen.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Identifies the window in InputEvent::window.
  virtual int id() const = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Outer top left on the screen.
  virtual void move(int x, int y) = 0;
  virtual void position(int& x, int& y) const = 0;
  // Size of the border and caption around the client area, for centring by outer size.
  virtual void frameExtents(int& left, int& top, int& right, int& bottom) const = 0;
  // Shows the parts `changed` of the client area's new picture at once (no wait for a
  // vertical retrace); the rest of the screen's picture is still right.
  virtual void present(const Surface& client, std::span<const Rect> changed) = 0;
  virtual void setCaption(const std::string& utf8) = 0;
  // Input-method text entry on this window, with the caret's rectangle in client pixels.
  virtual void startTextInput(int x, int y, int w, int h) = 0;
  virtual void stopTextInput() = 0;
};

// A music piece under the one alias of the command strings.
class MusicDevice {
 public:
  virtual ~MusicDevice() = default;
  // Loads the piece; false when it cannot be opened (then nothing changes).
  virtual bool open(const std::string& hostPath) = 0;
  // From the position reached, or from its beginning.
  virtual void play(bool fromStart) = 0;
  virtual void stop() = 0;
  virtual void close() = 0;
  // True while the piece plays; false when stopped or once it has played to its end.
  virtual bool playing() = 0;
  // The piece asked for is not there: nothing opens, but the device may tell why the
  // music is silent.
  virtual void notFound(const std::string& /*hostPath*/) {}
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Plays the WAV file without waiting; a new sound cuts the one playing. A missing file
  // or no audio device: nothing. Returns whether it plays.
  virtual bool play(const std::string& hostPath) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Milliseconds on a monotonic clock.
  virtual std::int64_t nowMs() = 0;
  // Blocks the whole program: no input, no paint, no timer.
  virtual void sleepMs(int ms) = 0;
  // The next input event, waiting until `deadlineMs` (on nowMs's clock; -1: no deadline).
  // Returns false when the deadline came first.
  virtual bool waitEvent(InputEvent& ev, std::int64_t deadlineMs) = 0;

  virtual std::unique_ptr<WindowHost> createWindow(const WindowSpec& spec) = 0;
  // The border and caption a window of this kind usually gets, for placing it (centring by
  // its outer size) before it exists; once it does, WindowHost::frameExtents tells.
  virtual void typicalFrameExtents(WindowKind kind, int& left, int& top, int& right, int& bottom) {
    bool framed = kind != WindowKind::Splash;
    left = right = bottom = framed ? 4 : 0;
    top = framed ? 28 : 0;
  }
  virtual void screenSize(int& width, int& height) = 0;
  virtual std::string clipboardText() = 0;

  virtual MusicDevice& music() = 0;
  virtual SoundDevice& sound() = 0;

  // Seed for the random generator, from the clock.
  virtual std::uint64_t clockSeed() = 0;
  // Today as yyyy/MM/dd.
  virtual std::string today() = 0;

  // Notifications the test backend records; the real backend ignores them.
  virtual void messageBoxShown(const std::string& /*title*/, const std::string& /*text*/) {}
  virtual void mciCommandSent(const std::string& /*command*/, int /*result*/) {}

  // Ends the program at once: no handler runs, nothing is saved.
  [[noreturn]] virtual void endProgram() = 0;
};

}  // namespace plat
