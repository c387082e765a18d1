// The single-threaded event loop, its timers, sounds and the end of the program.
#include "platform/app.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/files.h"
#include "platform/scoped_value.h"
#include "platform/window.h"

namespace plat {

namespace {

App* currentApp = nullptr;

template <typename T>
bool registered(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TopWindow* windowWithHost(const std::vector<TopWindow*>& windows, int id) {
  for (TopWindow* w : windows) {
    if (w->host() != nullptr && w->hostId() == id) return w;
  }
  return nullptr;
}

}  // namespace

App::App(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), mci_(std::make_unique<MciService>(*backend_)) {
  currentApp = this;
}

App::~App() {
  if (currentApp == this) currentApp = nullptr;
}

App& App::current() {
  if (currentApp == nullptr) throw std::logic_error("no application is running");
  return *currentApp;
}

void App::run() {
  while (!quit_ && mainWindowOpen()) turn(-1);
  quit_ = false;
}

void App::runFor(int ms) {
  std::int64_t end = now() + ms;
  while (!quit_ && now() < end) turn(end);
  quit_ = false;
}

void App::doEvents() {
  dispatchPending();
  fireDueTimers();
  // The handler that lets events run has drawn what it wants seen.
  showChanges();
}

void App::doEventsDroppingInput() {
  holdInput();
  {
    // Timers fire outside: a question one of them asks takes its own input.
    const ScopedValue dropping(droppingInput_, true);
    dispatchPending();
  }
  fireDueTimers();
  showChanges();
}

void App::holdInput() {
  for (TopWindow* w : windows_) {
    if (w != modal_) w->withholdClick();
  }
}

void App::sleep(int ms) {
  backend_->sleepMs(ms);
}

bool App::sndPlaySound(std::string_view gamePath, int /*flags*/) {
  // Every sound of the game is played without waiting, which is also what a wait for the
  // end would look like to a player here: the loop does not run during either.
  return backend_->sound().play(hostPath(gamePath));
}

void App::endProgram() {
  backend_->endProgram();
  std::abort();  // no backend comes back from the end
}

void App::addWindow(TopWindow* w) {
  windows_.push_back(w);
}

void App::removeWindow(TopWindow* w) {
  std::erase(windows_, w);
  if (modal_ == w) modal_ = nullptr;
}

void App::addTimer(Timer* t) {
  timers_.push_back(t);
}
void App::removeTimer(Timer* t) {
  std::erase(timers_, t);
}

bool App::mainWindowOpen() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const TopWindow* w) {
    return w->kind() == WindowKind::Main && w->host() != nullptr;
  });
}

// ---------------------------------------------------------------------------------------
// The loop

bool App::turn(std::int64_t deadline) {
  std::int64_t due = nextTimerDue();
  std::int64_t wake = due < 0 ? deadline : deadline < 0 ? due : std::min(due, deadline);
  InputEvent ev;
  bool handled = backend_->waitEvent(ev, wake);
  if (handled) dispatch(ev);
  bool fired = fireDueTimers();
  showChanges();
  return handled || fired;
}

void App::dispatchPending() {
  InputEvent ev;
  while (backend_->waitEvent(ev, now())) dispatch(ev);
}

// While a message box is open, or waiting input is being dropped, the other windows hold
// their input.
void App::dispatch(const InputEvent& ev) {
  TopWindow* target = windowWithHost(windows_, ev.window);
  if (target == nullptr) return;
  if (target != modal_ && (modal_ != nullptr || droppingInput_)) {
    target->deliverHeld(ev);
  } else {
    target->deliver(ev);
  }
}

std::int64_t App::nextTimerDue() const {
  std::int64_t next = -1;
  for (const Timer* t : timers_) {
    if (!t->enabled() || t->interval() <= 0 || t->firing()) continue;
    if (next < 0 || t->due() < next) next = t->due();
  }
  return next;
}

bool App::fireDueTimers() {
  // Handlers may switch timers on and off, create or destroy them: go by a snapshot, in
  // the order they fell due.
  std::vector<Timer*> due;
  for (Timer* t : timers_) {
    if (t->enabled() && t->interval() > 0 && !t->firing() && t->due() <= now()) due.push_back(t);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer* a, const Timer* b) { return a->due() < b->due(); });
  // Timers that fell due together keep together, and so wake the program once: each counts
  // its next tick from the moment the first of them fired, unless a handler before it held
  // the program for longer than that moment's millisecond.
  const std::int64_t moment = now();
  bool fired = false;
  for (Timer* t : due) {
    if (!registered(timers_, t) || !t->enabled() || t->firing() || t->due() > now()) continue;
    t->fire(now() - moment <= 1 ? moment : now());
    fired = true;
  }
  return fired;
}

void App::showChanges() {
  std::vector<TopWindow*> snapshot = windows_;
  for (TopWindow* w : snapshot) {
    if (registered(windows_, w)) w->present(false);
  }
}

// ---------------------------------------------------------------------------------------
// Timer

Timer::Timer(int intervalMs) : app_(App::current()), interval_(intervalMs) {
  app_.addTimer(this);
}

Timer::~Timer() {
  app_.removeTimer(this);
}

void Timer::setInterval(int ms) {
  interval_ = ms;
  if (enabled_) due_ = app_.now() + interval_;
}

void Timer::setEnabled(bool on) {
  if (on && !enabled_) due_ = app_.now() + interval_;
  enabled_ = on;
}

void Timer::fire(std::int64_t now) {
  if (!enabled_ || running_ || interval_ <= 0) return;
  // The next tick counts from now: ticks missed while the program was held are not made up.
  due_ = now + interval_;
  const ScopedValue running(running_, true);
  if (auto handler = onTimer) handler();
}

}  // namespace plat
