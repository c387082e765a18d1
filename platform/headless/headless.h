// The test backend: a virtual clock, input injected by the test, message-box answers
// queued by the test, recorded music commands and sounds, real pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace plat {
class TopWindow;
}

namespace plat::headless {

// Thrown by endProgram(): the program has ended.
struct ProgramEnded {};
// Thrown when a message box appears with no answer queued.
struct UnexpectedQuestion : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  // --- Backend
  std::int64_t nowMs() override { return now_; }
  void sleepMs(int ms) override;
  bool waitEvent(InputEvent& ev, std::int64_t deadlineMs) override;
  std::unique_ptr<WindowHost> createWindow(const WindowSpec& spec) override;
  void screenSize(int& width, int& height) override;
  std::string clipboardText() override { return clipboard_; }
  MusicDevice& music() override;
  SoundDevice& sound() override;
  std::uint64_t clockSeed() override;
  std::string today() override { return today_; }
  void messageBoxShown(const std::string& title, const std::string& text) override;
  void mciCommandSent(const std::string& command, int result) override;
  [[noreturn]] void endProgram() override;

  // --- Input, queued in order; the loop (doEvents, runFor, a message box) delivers it.
  void moveMouse(const TopWindow& w, int x, int y);
  void press(const TopWindow& w, int x, int y, int button = 1);
  void release(const TopWindow& w, int x, int y, int button = 1);
  // Move there, press and release.
  void click(const TopWindow& w, int x, int y, int button = 1);
  void typeText(const TopWindow& w, std::string utf8);
  void compose(const TopWindow& w, std::string utf8, int cursor);
  void pressKey(const TopWindow& w, Key key, int shift = 0);
  void closeBox(const TopWindow& w);
  void inject(InputEvent ev);

  // --- Message boxes: each box that appears takes the next answer; `afterMs` of virtual
  // time pass (timers fire) and the events `during` are delivered before it is answered
  // (an event for window 0 goes to the box itself). A box that closes by other means
  // meanwhile, by a click or key among `during`, drops the rest of its answer.
  void queueAnswer(int answer, int afterMs = 0, std::vector<InputEvent> during = {});
  std::size_t answersLeft() const { return answers_.size(); }
  // Title and text of every box shown, in order.
  const std::vector<std::pair<std::string, std::string>>& questions() const { return questions_; }

  // --- Audio
  // Every music command string sent, in order, with its result.
  const std::vector<std::pair<std::string, int>>& mciLog() const { return mciLog_; }
  std::vector<std::string> mciCommands() const;
  void clearMciLog() { mciLog_.clear(); }
  // Host paths of the sounds played, in order (missing files are not played).
  const std::vector<std::string>& soundLog() const { return soundLog_; }
  // A piece's length by file name ("out.mid"); without one, the length read from the MIDI
  // file itself.
  void setPieceLength(const std::string& fileName, int ms);
  // File name of the open piece and whether it is sounding now.
  std::string openPiece() const;
  bool pieceSounding();

  // --- Screen, clipboard, date, seeds
  void setScreenSize(int width, int height);
  void setClipboard(std::string text) { clipboard_ = std::move(text); }
  void setToday(std::string date) { today_ = std::move(date); }
  // The clock's seed is this mixed with the virtual time.
  void setClockSeed(std::uint64_t seed) { seed_ = seed; }
  // The last picture presented by the window (empty before its first show).
  const Surface& presented(const TopWindow& w) const;
  int presentCount(const TopWindow& w) const;
  // The parts of the client area that the last present changed.
  std::vector<Rect> presentedParts(const TopWindow& w) const;
  // Whether the window takes input-method text (a text box of it has the focus).
  bool textInputOn(const TopWindow& w) const;
  bool ended() const { return ended_; }

 private:
  struct Host;
  struct Music;
  struct Sound;
  struct PendingAnswer {
    int answer;
    int afterMs;
    std::vector<InputEvent> during;
  };
  Host* hostOf(const TopWindow& w) const;
  // When a message box has appeared and nothing else is queued, its answer starts coming.
  void beginAnswer();
  void advanceTo(std::int64_t t) { now_ = std::max(now_, t); }
  void queue(InputEvent::Kind kind, const TopWindow& w, int x = 0, int y = 0, int button = 0);

  std::int64_t now_ = 1'000'000;
  std::deque<InputEvent> events_;
  std::deque<PendingAnswer> answers_;
  std::int64_t answerAt_ = -1;  // when the open box's answer comes
  int answerHost_ = 0;          // the box being answered (or answered last)
  Key answerKey_ = Key::None;
  std::vector<std::pair<std::string, std::string>> questions_;
  std::vector<std::pair<std::string, int>> mciLog_;
  std::vector<std::string> soundLog_;
  std::map<std::string, int> pieceLengths_;
  std::vector<Host*> hosts_;
  int nextId_ = 1;
  int screenW_ = 1280, screenH_ = 1024;
  std::string clipboard_;
  std::string today_ = "2001/01/01";
  std::uint64_t seed_ = 12345;
  bool ended_ = false;
  std::unique_ptr<Music> music_;
  std::unique_ptr<Sound> sound_;
  friend struct Host;
  friend struct Music;
};

}  // namespace plat::headless
