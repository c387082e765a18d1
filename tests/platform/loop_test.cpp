// The event loop: timers, doEvents, sleep and the showing of windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_app.h"
#include "platform/window.h"

namespace plat {
namespace {

class Loop : public testing::HeadlessTest {
 protected:
  // The base class has already built app when this is initialised. Ticks are recorded relative to
  // it, so the tests do not depend on where the clock starts.
  std::int64_t start = app.now();
  std::int64_t since() { return app.now() - start; }
};

TEST_F(Loop, TimerFiresEveryInterval) {
  Timer t(100);
  std::vector<std::int64_t> ticks;
  t.onTimer = [&] { ticks.push_back(since()); };
  t.setEnabled(true);
  // The run ends at 550, between the fifth tick and the one due at 600.
  app.runFor(550);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 400, 500}));
}

TEST_F(Loop, DisabledTimerNeverFires) {
  Timer off(100), zero(0);
  int ticks = 0;
  // Both timers share one handler, so a tick from either would be counted. One has been switched
  // off again; the other is on, but with an interval of 0.
  off.onTimer = zero.onTimer = [&] { ++ticks; };
  zero.setEnabled(true);
  off.setEnabled(true);
  off.setEnabled(false);
  app.runFor(1000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Loop, EnablingRestartsTheInterval) {
  Timer t(100);
  std::vector<std::int64_t> ticks;
  t.onTimer = [&] { ticks.push_back(since()); };
  t.setEnabled(true);
  app.runFor(60);
  // Switching off and on at 60 drops the 60 ms already waited: the next ticks are due at 160 and
  // 260. The run ends at exactly 260, so a tick due at the last moment still fires.
  t.setEnabled(false);
  t.setEnabled(true);
  app.runFor(200);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{160, 260}));
}

TEST_F(Loop, SwitchingOnATimerThatIsOnLeavesItsPace) {
  Timer t(100);
  std::vector<std::int64_t> ticks;
  t.onTimer = [&] { ticks.push_back(since()); };
  t.setEnabled(true);
  app.runFor(60);
  // Here the timer was not switched off first, so the tick stays due at 100. A restart at 60 would
  // have moved it to 160, which is still within the run and would show.
  t.setEnabled(true);
  app.runFor(100);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
}

TEST_F(Loop, ChangingTheIntervalRestartsIt) {
  Timer t(100);
  std::vector<std::int64_t> ticks;
  t.onTimer = [&] { ticks.push_back(since()); };
  t.setEnabled(true);
  app.runFor(50);
  // Set at 50, the new interval counts from that moment: 80, 110, 140, with 170 beyond the end at
  // 150.
  t.setInterval(30);
  app.runFor(100);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{80, 110, 140}));
}

// A sleep holds the whole program; the tick that fell due meanwhile comes once, after it.
TEST_F(Loop, OverdueTimerFiresOnceAfterASleep) {
  TopWindow window(app, WindowKind::Main, 10, 10);
  window.show();
  Timer t(100);
  std::vector<std::int64_t> ticks;
  t.onTimer = [&] { ticks.push_back(since()); };
  t.setEnabled(true);
  window.client().onMouseDown = [&](const MouseArgs&) {
    app.sleep(1000);
    EXPECT_TRUE(ticks.empty()) << "no tick inside a handler";
  };
  hb.press(window, 1, 1);
  // The press is handled at 0 and holds the program until 1000. Ten intervals have passed by then,
  // but one tick comes, at 1000. The next counts from there, giving 1100, and the one after would
  // be past the end at 1150.
  app.runFor(1150);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 1100}));
}

TEST_F(Loop, TimerDoesNotFireInsideItsOwnHandler) {
  Timer slow(100), quick(30);
  std::vector<std::string> log;
  slow.onTimer = [&] {
    log.push_back("slow at " + std::to_string(since()));
    // Switched on at 100, the quick timer is due at 130, so it is overdue when the sleep ends at
    // 400.
    quick.setEnabled(true);
    app.sleep(300);
    app.doEvents();  // the quick timer is due, and so is this one: only the quick one fires
    quick.setEnabled(false);
  };
  quick.onTimer = [&] { log.push_back("quick at " + std::to_string(since())); };
  slow.setEnabled(true);
  // The handler starts at 100, the last moment of this run, and carries the clock to 400. The run
  // is then over and does not fire the overdue slow timer again.
  app.runFor(100);
  EXPECT_EQ(log, (std::vector<std::string>{"slow at 100", "quick at 400"}));
  app.runFor(1);
  // The second slow handler sleeps and lets the quick timer fire as well, so the log grows by more
  // than one entry; hence a lower bound, not an exact size.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2], "slow at 400") << "overdue, it fires once it has returned";
}

TEST_F(Loop, TimersDueTogetherFireInTheOrderTheyFellDue) {
  Timer a(300), b(100);
  std::vector<std::string> log;
  a.onTimer = [&] { log.push_back("a"); };
  b.onTimer = [&] {
    log.push_back("b");
    b.setEnabled(false);
  };
  a.setEnabled(true);
  b.setEnabled(true);
  // Both are overdue at 500, but b fell due at 100 and a at 300. The due time decides, not the
  // order in which they were created or switched on.
  app.sleep(500);
  app.doEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

// A timer that fell due with another counts its next tick from when the first of them
// fired, so that the two keep waking the program together, however long the first one's
// handler took up to a millisecond; held longer by it, it counts from when it fired.
TEST_F(Loop, TimersDueTogetherKeepTheirPaceTogether) {
  struct Case {
    const char* name;
    int firstTakes;
    std::vector<std::int64_t> second;
  };
  // The first timer fires at 100 in each case. Held for 1 ms, the second fires at 101 but still
  // counts from 100, so its next tick is 200. Held for 30 ms, it fires at 130 and counts from
  // there: 230, 330.
  const Case cases[] = {
      {"a handler of no time", 0, {100, 200, 300}},
      {"a handler of a millisecond", 1, {101, 200, 300}},
      {"a handler that holds the program", 30, {130, 230, 330}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock runs on from case to case, so each measures from its own beginning.
    std::int64_t began = app.now();
    Timer first(100), second(100);
    std::vector<std::int64_t> ticks;
    first.onTimer = [&] {
      app.sleep(c.firstTakes);
      // Switching itself off leaves only the first round delayed; later ticks show the second
      // timer's pace alone.
      first.setEnabled(false);
    };
    second.onTimer = [&] { ticks.push_back(app.now() - began); };
    first.setEnabled(true);
    second.setEnabled(true);
    app.runFor(340);
    EXPECT_EQ(ticks, c.second);
  }
}

TEST_F(Loop, TimerSwitchedOffByAnotherTimerDueAtTheSameTimeDoesNotFire) {
  Timer a(100), b(100);
  int bTicks = 0;
  // Both fall due at 100 and a has its turn first. The loop must therefore look again at whether b
  // is on just before firing it, even though b was due when the round began.
  a.onTimer = [&] { b.setEnabled(false); };
  b.onTimer = [&] { ++bTicks; };
  a.setEnabled(true);
  b.setEnabled(true);
  app.runFor(100);
  EXPECT_EQ(bTicks, 0);
}

// Pending input runs inside the handler that lets it.
TEST_F(Loop, DoEventsRunsPendingInputReentrantly) {
  TopWindow window(app, WindowKind::Main, 50, 50);
  PictureBox a(0, 0, 10, 10), b(20, 0, 10, 10);
  window.add(a);
  window.add(b);
  window.show();
  std::vector<std::string> log;
  a.onClick = [&] {
    log.push_back("a begins");
    // The click is only queued here; the doEvents() below delivers it while this handler is still
    // running, which puts "b" between the two entries of a.
    hb.click(window, 25, 5);
    app.doEvents();
    log.push_back("a ends");
  };
  b.onClick = [&] { log.push_back("b"); };
  hb.click(window, 5, 5);
  app.doEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a begins", "b", "a ends"}));
}

class DroppingInput : public Loop {
 protected:
  DroppingInput() : window(app, WindowKind::Main, 50, 50) {
    window.add(a);
    window.add(b);
    window.add(text);
    window.show();
    // With the focus here, typed keys that were let through would show up in the text.
    text.setFocus();
    a.onMouseDown = [&](const MouseArgs&) { log.push_back("a down"); };
    a.onMouseMove = [&](const MouseArgs&) { log.push_back("a move"); };
    a.onMouseUp = [&](const MouseArgs&) { log.push_back("a up"); };
    a.onClick = [&] { log.push_back("a click"); };
    // Moves over b are logged to tell whether a press on a still holds the mouse.
    b.onMouseMove = [&](const MouseArgs&) { log.push_back("b move"); };
  }

  TopWindow window;
  PictureBox a{0, 0, 10, 10}, b{20, 0, 10, 10};
  TextBox text{0, 20, 50, 20};
  std::vector<std::string> log;
};

TEST_F(DroppingInput, MouseAndKeysAreThrownAwayWhileTimersAndPaintGoOn) {
  Timer t(100);
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  t.setEnabled(true);

  hb.press(window, 5, 5);
  app.doEvents();  // the press is delivered; its release is still to come
  hb.release(window, 5, 5);
  hb.typeText(window, "x");
  hb.pressKey(window, Key::Backspace);
  window.image().fill(kWhite);
  // The sleep brings the timer to its due time, so the dropping call has a tick to fire as well as
  // a changed picture to show.
  app.sleep(100);
  app.doEventsDroppingInput();
  // The release still ends the press it belongs to, but no click follows it.
  EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up"}));
  EXPECT_EQ(text.text(), "");
  EXPECT_EQ(ticks, 1);
  // The point (40, 45) lies below the text box and outside both picture boxes, so it shows the
  // window's own image.
  EXPECT_EQ(hb.presented(window).at(40, 45), kWhite);

  hb.moveMouse(window, 25, 5);
  app.doEvents();
  EXPECT_EQ(log.back(), "b move") << "the thrown-away release ended the press";
}

// The procedure that drops the input would go on without its window: the close handler
// runs and the program ends there.
TEST_F(DroppingInput, TheCloseBoxRunsItsHandlerAndEndsTheProgram) {
  int closes = 0;
  window.onClose = [&] {
    ++closes;
    EXPECT_TRUE(window.shown()) << "the handler runs before the window goes";
  };
  hb.closeBox(window);
  // This click is queued behind the close and must never reach box a, as the empty log confirms.
  hb.click(window, 5, 5);
  // On this backend the end of the program arrives as an exception, which lets the test go on and
  // look at the state left behind.
  EXPECT_THROW(app.doEventsDroppingInput(), headless::ProgramEnded);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(hb.ended());
  EXPECT_TRUE(log.empty());
}

// A press in progress when the dropping begins ends at its release, there or later, and
// never clicks.
TEST_F(DroppingInput, APressInProgressEndsWithoutAClick) {
  // In the first round the release is already queued when the dropping starts; in the second it
  // comes afterwards and is delivered by an ordinary doEvents(). Both must log the same two
  // entries.
  for (const bool releasedLater : {false, true}) {
    hb.press(window, 5, 5);
    app.doEvents();
    if (!releasedLater) hb.release(window, 5, 5);
    app.doEventsDroppingInput();
    if (releasedLater) hb.release(window, 5, 5);
    app.doEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up"})) << releasedLater;
    log.clear();
  }
  // Only the interrupted press loses its click; the next complete one clicks again.
  hb.press(window, 5, 5);
  hb.release(window, 5, 5);
  app.doEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up", "a click"}));
}

TEST_F(Loop, DoEventsFiresDueTimersButWaitsForNone) {
  Timer t(100);
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  t.setEnabled(true);
  app.doEvents();
  EXPECT_EQ(ticks, 0);
  // The next tick is due at 100, but doEvents() returns at once instead of moving the clock there.
  EXPECT_EQ(since(), 0);
  app.sleep(100);
  app.doEvents();
  EXPECT_EQ(ticks, 1);
}

// --- Showing windows --------------------------------------------------------------------

class Showing : public Loop {
 protected:
  Showing() : window(app, WindowKind::Main, 20, 20) {
    window.add(box);
    window.show();
  }
  // Reads the picture last handed to the backend, not the surface being drawn on, so the two can
  // differ until the window is presented.
  Pixel onScreen(int x, int y) { return hb.presented(window).at(x, y); }

  TopWindow window;
  PictureBox box{0, 0, 10, 10};
};

TEST_F(Showing, DrawingInAHandlerIsShownWhenItEnds) {
  window.client().onClick = [&] {
    box.surface().fill(kYellow);
    EXPECT_NE(onScreen(5, 5), kYellow);
  };
  // The point (15, 15) lies outside the box, which covers 0 to 9, so the window's client area gets
  // the click.
  hb.click(window, 15, 15);
  app.runFor(1);
  EXPECT_EQ(onScreen(5, 5), kYellow);
}

TEST_F(Showing, RefreshShowsAtOnceButASleepShowsNothing) {
  window.client().onClick = [&] {
    box.surface().fill(kYellow);
    app.sleep(100);
    EXPECT_NE(onScreen(5, 5), kYellow);
    box.refresh();
    EXPECT_EQ(onScreen(5, 5), kYellow);
    // This change gets no refresh of its own; the doEvents() that follows presents it while the
    // handler is still running.
    window.image().fill(kWhite);
    app.doEvents();
    EXPECT_EQ(onScreen(15, 15), kWhite);
  };
  hb.click(window, 15, 15);
  app.runFor(1);
}

TEST_F(Showing, AnUnchangedPictureIsNotPresentedAgainUnlessExposed) {
  Timer t(100);
  // The timer has no handler. It only wakes the loop, ten times in the 1000 ms, to show that
  // waking alone presents nothing.
  t.setEnabled(true);
  int before = hb.presentCount(window);
  app.runFor(1000);
  EXPECT_EQ(hb.presentCount(window), before);
  InputEvent expose;
  expose.kind = InputEvent::Kind::Expose;
  // The event names its window by host id; it forces one presentation although no pixel has
  // changed.
  expose.window = window.hostId();
  hb.inject(expose);
  app.doEvents();
  EXPECT_EQ(hb.presentCount(window), before + 1);
}

TEST_F(Showing, HiddenWindowIsNotPresented) {
  window.hide();
  int before = hb.presentCount(window);
  window.image().fill(kWhite);
  // Even an explicit refresh presents nothing while the window is hidden.
  window.refresh();
  app.doEvents();
  EXPECT_EQ(hb.presentCount(window), before);
  window.show();
  // No doEvents() comes in between: show() itself presents what was drawn while the window was
  // hidden.
  EXPECT_EQ(onScreen(15, 15), kWhite);
}

}  // namespace
}  // namespace plat
