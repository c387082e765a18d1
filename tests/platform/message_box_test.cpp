// The modal Yes/No message box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "headless_app.h"
#include "platform/window.h"

namespace plat {
namespace {

// Yes is the default button with these flags; cases that start on No add kDefaultButton2.
constexpr int kAsk = kYesNo | kQuestion;

// The key tests leave window at 0 and still expect the open box to answer, so a key sent this way
// needs no host id.
InputEvent keyDown(Key key, int window = 0) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::KeyDown;
  ev.key = key;
  ev.window = window;
  return ev;
}

// The button is set to 1 for every kind, so a MouseDown or MouseUp built here belongs to the
// button that can make a click. Kinds with no position leave x and y at 0.
InputEvent event(InputEvent::Kind kind, int window, int x = 0, int y = 0) {
  InputEvent ev;
  ev.kind = kind;
  ev.window = window;
  ev.x = x;
  ev.y = y;
  ev.button = 1;
  return ev;
}

// The main window is already showing when a test body starts, so the box opens over a game window
// that input, repaints and close requests can be aimed at through main.hostId().
class MessageBoxTest : public testing::HeadlessTest {
 protected:
  MessageBoxTest() : main(app, WindowKind::Main, 200, 100) {
    main.add(button);
    main.show();
  }
  // Returns the answer, or lets the exception through when the question is unexpected or the
  // program ends.
  int ask(int flags = kAsk) { return app.msgBox("もう一度挑戦しますか？", flags, "ＲＥＴＲＹ"); }

  TopWindow main;
  // It covers x 10 to 59 and y 10 to 39 of the client area, so the point (20, 20) used by the
  // tests would hit it if input got through.
  PictureBox button{10, 10, 50, 30};
};

// Each question takes one answer from the front of the queue. The record of a question holds the
// caption first and the text second, the reverse of the order msgBox takes them in. Once an answer
// is given no modal window may remain.
TEST_F(MessageBoxTest, QueuedAnswersAreGivenInOrder) {
  hb.queueAnswer(kAnswerYes);
  hb.queueAnswer(kAnswerNo);
  EXPECT_EQ(ask(), kAnswerYes);
  EXPECT_EQ(ask(), kAnswerNo);
  EXPECT_EQ(hb.answersLeft(), 0u);
  ASSERT_EQ(hb.questions().size(), 2u);
  EXPECT_EQ(hb.questions()[0].first, "ＲＥＴＲＹ");
  EXPECT_EQ(hb.questions()[0].second, "もう一度挑戦しますか？");
  EXPECT_EQ(app.modal(), nullptr);
}

// With an empty queue the question leaves by an exception, and modal() must be null on that way
// out too.
TEST_F(MessageBoxTest, AQuestionNobodyExpectedFailsTheTest) {
  EXPECT_THROW(ask(), headless::UnexpectedQuestion);
  EXPECT_EQ(app.modal(), nullptr);
}

// While it waits, timers keep firing, and a click on the game's window does nothing.
TEST_F(MessageBoxTest, TimersTickWhileInputToTheGameIsIgnored) {
  // Ticks are due at 100, 200 and so on up to 1000 ms, and the one that falls together with the
  // answer counts, which makes 10.
  Timer music(100);
  int ticks = 0;
  music.onTimer = [&] { ++ticks; };
  music.setEnabled(true);
  int clicks = 0;
  button.onMouseDown = [&](const MouseArgs&) { ++clicks; };
  button.onMouseUp = [&](const MouseArgs&) { ++clicks; };
  button.onClick = [&] { ++clicks; };
  // The second argument is how long the box waits before this answer, and the events in the third
  // reach the program during that wait. They are addressed to the main window at a point on the
  // button, so only the open box keeps the three handlers silent.
  hb.queueAnswer(kAnswerNo, 1000,
                 {event(InputEvent::Kind::MouseDown, main.hostId(), 20, 20),
                  event(InputEvent::Kind::MouseUp, main.hostId(), 20, 20)});
  std::int64_t start = app.now();
  EXPECT_EQ(ask(), kAnswerNo);
  EXPECT_EQ(app.now() - start, 1000);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(main.shown());
}

// A question asked after the game's window went would be asked of no one: the close box
// of the window behind the box, used while it waits or just before it shows, runs the
// close handler and the program ends (before the box shows, in the second case).
class MessageBoxClose : public MessageBoxTest, public ::testing::WithParamInterface<bool> {};

// With true the request is already pending when the question is asked; with false it arrives while
// the box is open. Either way ask() must throw instead of returning an answer, and the close
// handler must run exactly once.
TEST_P(MessageBoxClose, TheMainWindowsCloseBoxEndsTheProgram) {
  const bool beforeTheBox = GetParam();
  int closes = 0;
  main.onClose = [&] { ++closes; };
  const InputEvent close = event(InputEvent::Kind::CloseRequest, main.hostId());
  if (beforeTheBox) {
    hb.inject(close);
  } else {
    // The Yes is due only after 1000 ms; the close request comes first, so this answer is not
    // returned.
    hb.queueAnswer(kAnswerYes, 1000, {close});
  }
  EXPECT_THROW(ask(), headless::ProgramEnded);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(hb.ended());
  // A question is recorded once its box shows, so the count tells the two cases apart: 0 before
  // the box, 1 during it.
  EXPECT_EQ(hb.questions().size(), beforeTheBox ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(WhileItWaitsOrBefore, MessageBoxClose, ::testing::Bool());

TEST_F(MessageBoxTest, TheGamesWindowStillRepaints) {
  // Counted after main was shown, so the difference is only what the Expose event causes while the
  // box is open.
  int before = hb.presentCount(main);
  hb.queueAnswer(kAnswerYes, 0, {event(InputEvent::Kind::Expose, main.hostId())});
  ask();
  EXPECT_EQ(hb.presentCount(main), before + 1);
}

// The keys are pressed in order on a box opened with the flags, and the answer is what they must
// give.
struct KeyCase {
  const char* name;
  int flags;
  std::vector<Key> keys;
  int answer;
};

class MessageBoxKeys : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// The queued answer would be the other one: only the keys can have answered.
TEST_P(MessageBoxKeys, Answer) {
  const KeyCase& c = GetParam();
  std::vector<InputEvent> during;
  for (Key k : c.keys) during.push_back(keyDown(k));
  // For the case N, which expects No, the queue holds Yes at 500 ms. Keys that failed to answer
  // would show up twice: in the wrong answer and in a clock that had moved on by 500.
  hb.queueAnswer(c.answer == kAnswerYes ? kAnswerNo : kAnswerYes, 500, during);
  std::int64_t start = app.now();
  EXPECT_EQ(ask(c.flags), c.answer);
  EXPECT_EQ(app.now(), start) << "answered before the queued answer came";
}

// Tab moves the focus from Yes to No, and a second Tab wraps round to Yes, while Left goes from No
// to Yes. Y and N answer whatever has the focus, so each is tried with the other button as the
// default. Backspace and other keys leave the box open. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxKeys,
    ::testing::Values(
        KeyCase{"EnterOnTheDefaultYes", kAsk, {Key::Enter}, kAnswerYes},
        KeyCase{"SpaceOnTheDefaultYes", kAsk, {Key::Space}, kAnswerYes},
        KeyCase{"EnterOnTheDefaultNo", kAsk | kDefaultButton2, {Key::Enter}, kAnswerNo},
        KeyCase{"TabThenEnter", kAsk, {Key::Tab, Key::Enter}, kAnswerNo},
        KeyCase{"TabTwiceComesBack", kAsk, {Key::Tab, Key::Tab, Key::Enter}, kAnswerYes},
        KeyCase{"ArrowThenSpace", kAsk | kDefaultButton2, {Key::Left, Key::Space}, kAnswerYes},
        KeyCase{"Y", kAsk | kDefaultButton2, {Key::Y}, kAnswerYes},
        KeyCase{"N", kAsk, {Key::N}, kAnswerNo},
        KeyCase{"OtherKeysThenN", kAsk, {Key::Other, Key::Backspace, Key::N}, kAnswerNo}),
    [](const auto& info) { return info.param.name; });

TEST_F(MessageBoxTest, EscapeAndItsCloseBoxDoNothing) {
  // The queued No alone would not show that the box ignored both events; the full 300 ms on the
  // clock does.
  hb.queueAnswer(kAnswerNo, 300, {keyDown(Key::Escape), event(InputEvent::Kind::CloseRequest, 0)});
  std::int64_t start = app.now();
  EXPECT_EQ(ask(), kAnswerNo);
  EXPECT_EQ(app.now() - start, 300) << "still open until the answer came";
}

// Clicks are found by the buttons' places, from a timer while the box waits.
class MessageBoxClicks : public MessageBoxTest {
 protected:
  // Runs `act` on the open box 100 ms after it appears.
  int askAndThen(std::function<void(TopWindow& box, const Control& yes, const Control& no)> act) {
    // The timer has to run from inside ask(), since the box exists only while that call waits. The
    // queued answer must therefore be later than 100 ms; the tests here use 1000.
    Timer t(100);
    t.onTimer = [&] {
      // Stopped at the first tick, or `act` would run again every 100 ms for as long as the box
      // stayed open.
      t.setEnabled(false);
      TopWindow& box = *app.modal();
      auto buttons = box.client().children();
      // A failed ASSERT leaves only this lambda. The box then stays open until the queued answer
      // closes it, so the test still ends.
      ASSERT_EQ(buttons.size(), 2u);
      // The box's children are expected in the order Yes, No.
      act(box, *buttons[0], *buttons[1]);
    };
    t.setEnabled(true);
    return ask();
  }
  // The results come back through x and y, in the client coordinates that hb.click and hb.press
  // take.
  static void centre(const Control& c, int& x, int& y) {
    c.insideOrigin(x, y);
    x += c.width() / 2;
    y += c.height() / 2;
  }
};

TEST_F(MessageBoxClicks, ClickOnAButtonAnswers) {
  // Yes is queued, so a No can only have come from the click.
  hb.queueAnswer(kAnswerYes, 1000);
  int answer = askAndThen([&](TopWindow& box, const Control&, const Control& no) {
    int x, y;
    centre(no, x, y);
    hb.click(box, x, y);
  });
  EXPECT_EQ(answer, kAnswerNo);
}

TEST_F(MessageBoxClicks, PressOnAButtonReleasedOffItDoesNotAnswer) {
  hb.queueAnswer(kAnswerYes, 1000);
  std::int64_t start = app.now();
  int answer = askAndThen([&](TopWindow& box, const Control&, const Control& no) {
    int x, y;
    centre(no, x, y);
    hb.press(box, x, y);
    // The point (2, 2) is in the corner of the box, away from both buttons. The press must come to
    // nothing and the box wait its full 1000 ms for the queued Yes.
    hb.release(box, 2, 2);
  });
  EXPECT_EQ(answer, kAnswerYes);
  EXPECT_EQ(app.now() - start, 1000);
}

TEST_F(MessageBoxClicks, HasTheButtonsAndTheIcon) {
  hb.queueAnswer(kAnswerYes, 1000);
  askAndThen([&](TopWindow& box, const Control& yes, const Control& no) {
    EXPECT_EQ(box.kind(), WindowKind::Dialog);
    EXPECT_EQ(box.caption(), "ＲＥＴＲＹ");
    EXPECT_EQ(box.focus(), &yes) << "Yes is the default";
    EXPECT_LT(yes.left(), no.left());
    EXPECT_EQ(yes.top(), no.top());
    const Surface& shown = hb.presented(box);
    ASSERT_FALSE(shown.empty());
    // The icon is looked for in the top left 56 by 56 pixels. A pixel is 0xRRGGBB, so the low byte
    // is blue and p >> 16 is red. White has red at 0xFF and so is not counted as blue.
    int blue = 0, white = 0;
    for (int y = 0; y < 56 && y < shown.height(); ++y) {
      for (int x = 0; x < 56; ++x) {
        Pixel p = shown.at(x, y);
        blue += (p & 0xFF) > 0x90 && (p >> 16) < 0x40;
        white += p == kWhite;
      }
    }
    EXPECT_GT(blue, 400) << "a blue disc";
    EXPECT_GT(white, 10) << "with a white mark";
  });
}

// Where the box stands, and whose it is, by the game's windows on the screen.
struct OwnerCase {
  const char* name;
  bool mainShown, splashShown;
  int ownerX, ownerY;  // the owner's outer top left
  enum { Main, Splash, None } owner;
};

// Built on HeadlessTest and not on MessageBoxTest, whose main window is already showing: the case
// with no window on the screen needs a start without one.
class MessageBoxOwner : public testing::HeadlessTest,
                        public ::testing::WithParamInterface<OwnerCase> {
 protected:
  struct Outer {
    int x, y, w, h;
  };
  // The outer size is the client size plus the frame on both sides, and position() fills in the
  // outer top left.
  Outer outerOf(const TopWindow& w) {
    int l, t, r, b;
    hb.typicalFrameExtents(w.kind(), l, t, r, b);
    Outer o{0, 0, w.client().width() + l + r, w.client().height() + t + b};
    w.position(o.x, o.y);
    return o;
  }
};

TEST_P(MessageBoxOwner, TheBoxStandsOverItsOwnerWhollyOnTheScreen) {
  const OwnerCase& c = GetParam();
  hb.setScreenSize(1000, 700);
  TopWindow main(app, WindowKind::Main, 400, 300);
  TopWindow splash(app, WindowKind::Splash, 359, 207);
  // When no owner is expected this is main, which is moved but stays hidden.
  TopWindow& owner = c.owner == OwnerCase::Splash ? splash : main;
  owner.move(c.ownerX, c.ownerY);
  if (c.mainShown) main.show();
  if (c.splashShown) splash.show();

  const TopWindow* seenOwner = &main;  // not what any case expects
  // With no owner the whole screen takes the owner's place, so the box is expected around (500,
  // 350).
  Outer box{}, expected = c.owner == OwnerCase::None ? Outer{0, 0, 1000, 700} : outerOf(owner);
  // The box can be measured only while msgBox runs, so the timer reads it at 10 ms, well before
  // the answer at 100.
  Timer t(10);
  t.onTimer = [&] {
    t.setEnabled(false);
    seenOwner = app.modal()->owner();
    box = outerOf(*app.modal());
  };
  t.setEnabled(true);
  hb.queueAnswer(kAnswerYes, 100);
  app.msgBox("もう一度挑戦しますか？", kAsk, "ＲＥＴＲＹ");

  const TopWindow* wantOwner = c.owner == OwnerCase::Main     ? &main
                               : c.owner == OwnerCase::Splash ? &splash
                                                              : nullptr;
  EXPECT_EQ(seenOwner, wantOwner);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.w, 1000);
  EXPECT_LE(box.y + box.h, 700);
  // False only for the main window at (800, 600): its client area alone, 400 by 300, already
  // reaches 1200 and 900.
  bool ownerOnScreen = expected.x + expected.w <= 1000 && expected.y + expected.h <= 700;
  // Twice a centre is 2 * x + w, which stays whole for odd sizes; a difference of 1 there is half
  // a pixel.
  if (ownerOnScreen) {
    // Centres within a pixel, by the outer sizes.
    EXPECT_LE(std::abs(2 * box.x + box.w - (2 * expected.x + expected.w)), 1);
    EXPECT_LE(std::abs(2 * box.y + box.h - (2 * expected.y + expected.h)), 1);
  } else {
    // The owner's centre lies at or beyond x = 1000 and y = 750, so a centred box would hang over
    // both edges. It has to end flush with them instead.
    EXPECT_EQ(box.x + box.w, 1000) << "pushed back to the screen's right edge";
    EXPECT_EQ(box.y + box.h, 700) << "and to its bottom";
  }
}

// A main window that shows is preferred to a splash that also shows; the splash owns the box only
// while main is hidden.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxOwner,
    ::testing::Values(
        OwnerCase{"TheMainWindowBeforeTheSplash", true, true, 250, 150, OwnerCase::Main},
        OwnerCase{"TheSplashWhileNoMainWindowShows", false, true, 60, 40, OwnerCase::Splash},
        OwnerCase{"NoneWithNoWindowOnTheScreen", false, false, 30, 30, OwnerCase::None},
        OwnerCase{"AnOwnerPartlyOffTheScreen", true, false, 800, 600, OwnerCase::Main}),
    [](const auto& info) { return info.param.name; });

// A press whose handler asks a question still ends at its release, while the box waits or
// after it, but no click follows: the box took the input meanwhile.
TEST_F(MessageBoxTest, PressInProgressWhenABoxOpensEndsWithoutAClick) {
  // Both passes use the same button. Its handlers are set again each time because they refer to
  // that pass's own log.
  for (const bool releasedDuring : {true, false}) {
    std::vector<std::string> log;
    button.onMouseDown = [&](const MouseArgs&) {
      log.push_back("down");
      // The question is asked from inside the handler, so the rest of the press is dealt with
      // while this call waits, or after it returns.
      ask();
    };
    button.onMouseUp = [&](const MouseArgs&) { log.push_back("up"); };
    button.onClick = [&] { log.push_back("click"); };
    if (releasedDuring) {
      hb.queueAnswer(kAnswerYes, 50, {event(InputEvent::Kind::MouseUp, main.hostId(), 20, 20)});
    } else {
      hb.queueAnswer(kAnswerYes, 50);
    }
    hb.press(main, 20, 20);
    app.doEvents();
    // Released during the box, the log holds down and up by now, and the later release must add
    // nothing. Otherwise it holds only down, and the later release adds the up. Neither way may a
    // click appear.
    EXPECT_EQ(log.size(), releasedDuring ? 2u : 1u);
    hb.release(main, 20, 20);  // after the end of the press: reaches nobody
    app.doEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << releasedDuring;
  }
}

// Flags and caption are the same both times, so only the text can change the width. It is read
// from a timer at 10 ms, while the box is still open.
TEST_F(MessageBoxTest, LongerTextMakesAWiderBox) {
  int widths[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    Timer t(10);
    t.onTimer = [&] {
      t.setEnabled(false);
      widths[i] = app.modal()->client().width();
    };
    t.setEnabled(true);
    hb.queueAnswer(kAnswerYes, 100);
    app.msgBox(i == 0 ? "短い" : "ずっとずっとずっとずっとずっと長い質問ですか？", kAsk, "題");
  }
  EXPECT_GT(widths[1], widths[0]);
}

}  // namespace
}  // namespace plat
