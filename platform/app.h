// The single-threaded event loop, timers, the modal message box and the program's end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/mci.h"

namespace plat {

class TopWindow;
class Timer;

// Message box flags and answers, as the game knows them.
constexpr int kYesNo = 4;
constexpr int kQuestion = 32;
constexpr int kDefaultButton2 = 256;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class App {
 public:
  explicit App(std::unique_ptr<Backend> backend);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The one application of the process (the most recently created).
  static App& current();

  Backend& backend() { return *backend_; }
  std::int64_t now() { return backend_->nowMs(); }

  // Runs the loop until every window of kind Main has been closed, or quit().
  void run();
  // Runs the loop for `ms` milliseconds of the backend's clock (tests drive the virtual
  // clock with it), then returns.
  void runFor(int ms);
  void quit() { quit_ = true; }

  // Runs everything pending (input, due timers) re-entrantly, then shows what changed.
  void doEvents();
  // Like doEvents, but pending mouse and keyboard input is dropped instead of delivered
  // (windows still repaint, timers still fire); a release still ends its press, with no
  // click, and the main window's close box ends the program after its close handler.
  void doEventsDroppingInput();
  // Blocks the whole program; a timer that fell due meanwhile fires once afterwards.
  void sleep(int ms);

  // Modal Yes/No message box (flags: kYesNo | kQuestion [| kDefaultButton2]); returns
  // kAnswerYes or kAnswerNo. Timers keep firing while it waits; input to the other
  // windows is held as by doEventsDroppingInput; it can only be left by an answer.
  int msgBox(std::string_view text, int flags, std::string_view title);

  // The command-string music service on the alias of `open ... alias NAME`.
  int mciSendString(std::string_view command, std::string* answer = nullptr) {
    return mci_->send(command, answer);
  }
  // Plays a WAV file; flags 1 = without waiting (the only use), 0 = to its end.
  bool sndPlaySound(std::string_view gamePath, int flags);

  [[noreturn]] void endProgram();

  // Registration, used by TopWindow and Timer.
  void addWindow(TopWindow* w);
  void removeWindow(TopWindow* w);
  void addTimer(Timer* t);
  void removeTimer(Timer* t);
  const std::vector<TopWindow*>& windows() const { return windows_; }
  // The open message box, or nullptr.
  TopWindow* modal() const { return modal_; }

 private:
  // One turn of the loop: waits for input until the next timer is due (or `deadline`),
  // handles what came, fires due timers, shows what changed. Returns false when the
  // deadline passed with nothing to do.
  bool turn(std::int64_t deadline);
  void dispatch(const InputEvent& ev);
  // Delivers every input event that has come, waiting for none.
  void dispatchPending();
  // Returns whether any timer fired.
  bool fireDueTimers();
  std::int64_t nextTimerDue() const;
  // Every window shows what changed on it (nothing when nothing did).
  void showChanges();
  // Presses in progress on the windows other than the open message box end without a
  // click: the program holds its input from now on.
  void holdInput();
  bool mainWindowOpen() const;

  std::unique_ptr<Backend> backend_;
  std::vector<TopWindow*> windows_;
  std::vector<Timer*> timers_;
  TopWindow* modal_ = nullptr;
  bool droppingInput_ = false;
  bool quit_ = false;
  std::unique_ptr<MciService> mci_;
};

// A periodic timer. It fires only from the loop or doEvents, never inside a handler;
// an overdue timer fires once. Enabling restarts the interval.
class Timer {
 public:
  explicit Timer(int intervalMs = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  std::function<void()> onTimer;

  // Used by the loop.
  std::int64_t due() const { return due_; }
  // True while its own handler runs (it does not fire again meanwhile).
  bool firing() const { return running_; }
  void fire(std::int64_t now);

 private:
  App& app_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
  std::int64_t due_ = 0;
};

// Shorthands on App::current(), as the game calls them.
inline void doEvents() {
  App::current().doEvents();
}
inline void sleep(int ms) {
  App::current().sleep(ms);
}
inline int msgBox(std::string_view text, int flags, std::string_view title) {
  return App::current().msgBox(text, flags, title);
}
inline int mciSendString(std::string_view command, std::string* answer = nullptr) {
  return App::current().mciSendString(command, answer);
}
inline bool sndPlaySound(std::string_view gamePath, int flags) {
  return App::current().sndPlaySound(gamePath, flags);
}
[[noreturn]] inline void endProgram() {
  App::current().endProgram();
}

}  // namespace plat
