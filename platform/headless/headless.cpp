// The test backend: a virtual clock, scripted input and message-box answers, recorded
// windows.
#include "platform/headless/headless.h"

#include "platform/app.h"
#include "platform/headless/devices.h"
#include "platform/window.h"

namespace plat::headless {

HeadlessBackend::Host::Host(HeadlessBackend& b, int id, const WindowSpec& s)
    : backend(&b), id_(id), spec(s), x(s.x), y(s.y) {
  spec.icon = nullptr;  // the window's own copy may not outlive this host
  backend->hosts_.push_back(this);
}

HeadlessBackend::Host::~Host() {
  if (backend != nullptr) std::erase(backend->hosts_, this);
}

void HeadlessBackend::Host::frameExtents(int& left, int& top, int& right, int& bottom) const {
  // The desktop frames every window as the backend expects it to.
  left = top = right = bottom = 0;
  if (backend != nullptr) backend->typicalFrameExtents(spec.kind, left, top, right, bottom);
}

HeadlessBackend::HeadlessBackend()
    : music_(std::make_unique<Music>(*this)), sound_(std::make_unique<Sound>(*this)) {}

HeadlessBackend::~HeadlessBackend() {
  // Hosts belong to whoever called createWindow and may outlive the backend, so each is told not
  // to reach back into it.
  for (Host* h : hosts_) h->backend = nullptr;
}

void HeadlessBackend::sleepMs(int ms) {
  now_ += std::max(ms, 0);
}

// Serves queued events first, then a scripted answer that falls due, then the deadline. True means
// ev was filled; false means the deadline came first. A negative deadline stands for none.
bool HeadlessBackend::waitEvent(InputEvent& ev, std::int64_t deadlineMs) {
  // Asked only once the queue is empty, so input queued earlier is delivered before a box takes
  // its answer. The call may queue events itself, hence the second test.
  if (events_.empty()) beginAnswer();
  if (!events_.empty()) {
    ev = std::move(events_.front());
    events_.pop_front();
    return true;
  }
  if (answerAt_ >= 0) {
    // Time passes towards the answer in steps the loop chooses, so its timers fire.
    if (deadlineMs >= 0 && deadlineMs < answerAt_) {
      // With the answer due at 500 and a deadline of 200, this returns false at 200 and leaves the
      // answer pending; a deadline of 500 yields the answer.
      advanceTo(deadlineMs);
      return false;
    }
    advanceTo(answerAt_);
    // answerHost_ keeps its value, which stops beginAnswer from giving the same box a second
    // answer.
    answerAt_ = -1;
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::KeyDown;
    ev.window = answerHost_;
    ev.key = answerKey_;
    return true;
  }
  if (deadlineMs < 0) {
    // Without a deadline nothing could end this wait, so the test fails instead of hanging.
    throw std::logic_error("the program waits for input, but no timer runs and none is queued");
  }
  advanceTo(deadlineMs);
  return false;
}

// Takes the next scripted answer when a box is first waited on. The box is the last shown dialog
// in creation order, since hosts append themselves to hosts_.
void HeadlessBackend::beginAnswer() {
  Host* box = nullptr;
  for (Host* h : hosts_) {
    if (h->spec.kind == WindowKind::Dialog && h->shown) box = h;
  }
  // A pending answer lapses when its box is gone or another has come on top, so its key is not
  // sent for a box no longer in front.
  if (box == nullptr || box->id_ != answerHost_) answerAt_ = -1;  // answered already
  if (box == nullptr || box->id_ == answerHost_) return;
  answerHost_ = box->id_;
  if (answers_.empty()) {
    // The latest recorded question tells which box it was; the caption serves when none was
    // recorded.
    std::string what = questions_.empty()
                           ? box->spec.caption
                           : questions_.back().first + ": " + questions_.back().second;
    throw UnexpectedQuestion("unexpected message box: " + what);
  }
  PendingAnswer next = std::move(answers_.front());
  answers_.pop_front();
  for (InputEvent& e : next.during) {
    // Window 0 in a scripted event means the box itself, whose id is known only now.
    if (e.window == 0) e.window = box->id_;
    events_.push_back(std::move(e));
  }
  // The delay runs from this first wait, not from queueAnswer. The events above still go first, as
  // waitEvent empties the queue before it looks at the answer.
  answerAt_ = now_ + std::max(next.afterMs, 0);
  answerKey_ = next.answer == kAnswerNo ? Key::N : Key::Y;
}

std::unique_ptr<WindowHost> HeadlessBackend::createWindow(const WindowSpec& spec) {
  return std::make_unique<Host>(*this, nextId_++, spec);
}

void HeadlessBackend::screenSize(int& width, int& height) {
  width = screenW_;
  height = screenH_;
}

void HeadlessBackend::setScreenSize(int width, int height) {
  screenW_ = width;
  screenH_ = height;
}

MusicDevice& HeadlessBackend::music() {
  return *music_;
}
SoundDevice& HeadlessBackend::sound() {
  return *sound_;
}
// Like the real clock, the virtual one gives a new seed whenever time has passed.
std::uint64_t HeadlessBackend::clockSeed() {
  // The multiplier is odd, so different times give different seeds; at time 0 the result is seed_
  // itself.
  return seed_ ^ (std::uint64_t(now_) * 0x9E3779B97F4A7C15ull);
}

void HeadlessBackend::messageBoxShown(const std::string& title, const std::string& text) {
  questions_.emplace_back(title, text);
}

void HeadlessBackend::mciCommandSent(const std::string& command, int result) {
  mciLog_.emplace_back(command, result);
}

void HeadlessBackend::endProgram() {
  ended_ = true;
  throw ProgramEnded{};
}

// ---------------------------------------------------------------------------------------
// Input

void HeadlessBackend::queue(InputEvent::Kind kind, const TopWindow& w, int x, int y, int button) {
  InputEvent ev;
  ev.kind = kind;
  ev.window = w.hostId();
  ev.x = x;
  ev.y = y;
  ev.button = button;
  events_.push_back(std::move(ev));
}

void HeadlessBackend::moveMouse(const TopWindow& w, int x, int y) {
  queue(InputEvent::Kind::MouseMove, w, x, y);
}

void HeadlessBackend::press(const TopWindow& w, int x, int y, int button) {
  queue(InputEvent::Kind::MouseDown, w, x, y, button);
}

void HeadlessBackend::release(const TopWindow& w, int x, int y, int button) {
  queue(InputEvent::Kind::MouseUp, w, x, y, button);
}

void HeadlessBackend::click(const TopWindow& w, int x, int y, int button) {
  moveMouse(w, x, y);
  press(w, x, y, button);
  release(w, x, y, button);
}

void HeadlessBackend::typeText(const TopWindow& w, std::string utf8) {
  queue(InputEvent::Kind::TextInput, w);
  // queue() has just appended this event, so back() is the one to complete.
  events_.back().text = std::move(utf8);
}

void HeadlessBackend::compose(const TopWindow& w, std::string utf8, int cursor) {
  queue(InputEvent::Kind::TextEditing, w);
  events_.back().text = std::move(utf8);
  events_.back().cursor = cursor;
}

void HeadlessBackend::pressKey(const TopWindow& w, Key key, int shift) {
  queue(InputEvent::Kind::KeyDown, w);
  events_.back().key = key;
  events_.back().shift = shift;
}

void HeadlessBackend::closeBox(const TopWindow& w) {
  queue(InputEvent::Kind::CloseRequest, w);
}

void HeadlessBackend::inject(InputEvent ev) {
  events_.push_back(std::move(ev));
}

void HeadlessBackend::queueAnswer(int answer, int afterMs, std::vector<InputEvent> during) {
  answers_.push_back(PendingAnswer{answer, afterMs, std::move(during)});
}

// ---------------------------------------------------------------------------------------
// Windows as the test sees them

HeadlessBackend::Host* HeadlessBackend::hostOf(const TopWindow& w) const {
  int id = w.hostId();
  for (Host* h : hosts_) {
    if (h->id_ == id) return h;
  }
  return nullptr;
}

// The reference leads to the host's live picture, which later presents change and which ends with
// the window; the static empty surface stands in when no host matches.
const Surface& HeadlessBackend::presented(const TopWindow& w) const {
  static const Surface none;
  Host* h = hostOf(w);
  return h != nullptr ? h->picture : none;
}

int HeadlessBackend::presentCount(const TopWindow& w) const {
  Host* h = hostOf(w);
  return h != nullptr ? h->presents : 0;
}

std::vector<Rect> HeadlessBackend::presentedParts(const TopWindow& w) const {
  Host* h = hostOf(w);
  return h != nullptr ? h->parts : std::vector<Rect>{};
}

bool HeadlessBackend::textInputOn(const TopWindow& w) const {
  Host* h = hostOf(w);
  return h != nullptr && h->textInput;
}

}  // namespace plat::headless
