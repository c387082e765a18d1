// The window system's dispatch of mouse input to controls.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "headless_app.h"
#include "platform/window.h"

namespace plat {
namespace {

// Every watched control writes its mouse events as text into one shared log, so a test can compare
// what happened, to whom and in which order. Input given to hb is delivered when run() is called.
class MouseDispatch : public testing::HeadlessTest {
 protected:
  MouseDispatch() : window(app, WindowKind::Main, 100, 80) {
    window.add(button);
    window.add(panel);
    // The knob is placed inside the panel, so its origin adds up: 51 + 5 and one pixel of border
    // give 57.
    panel.add(knob);
    watch(window.client(), "client");
    watch(button, "button");
    watch(panel, "panel");
    watch(knob, "knob");
    window.show();
  }

  void watch(Control& c, std::string name) {
    // The name is captured by value because the handlers outlive this call. Positions are relative
    // to the inside of the control that gets the event.
    auto record = [this, name](const char* what, const MouseArgs& m) {
      std::ostringstream s;
      s << name << ' ' << what << ' ' << m.button << " (" << m.x << ',' << m.y << ')';
      log.push_back(s.str());
      // Positions are whole pixels, in floating point.
      EXPECT_EQ(m.x, float(int(m.x)));
    };
    c.onMouseDown = [record](const MouseArgs& m) { record("down", m); };
    c.onMouseUp = [record](const MouseArgs& m) { record("up", m); };
    c.onMouseMove = [record](const MouseArgs& m) { record("move", m); };
    c.onClick = [this, name] { log.push_back(name + " click"); };
  }

  std::vector<std::string> run() {
    app.doEvents();
    // The log is emptied as it is returned, so a second run() in a test sees only what came after
    // the first.
    return std::exchange(log, {});
  }

  TopWindow window;
  PictureBox button{10, 10, 30, 20};  // inside origin (11, 11)
  PictureBox panel{50, 10, 40, 40};   // inside origin (51, 11)
  PictureBox knob{5, 5, 10, 10};      // inside origin (57, 17)
  std::vector<std::string> log;
};

// (15, 16) less the button's inside origin (11, 11) is (4, 5). A bare press sends no move before
// it, unlike hb.click.
TEST_F(MouseDispatch, PressReleaseThenClick) {
  hb.press(window, 15, 16);
  hb.release(window, 20, 18);
  EXPECT_EQ(run(),
            (std::vector<std::string>{"button down 1 (4,5)", "button up 1 (9,7)", "button click"}));
}

// The release still goes to the pressed control, with negative positions when it lies above and to
// the left: 5 - 11 is -6.
TEST_F(MouseDispatch, ReleaseOffTheControlGivesNoClick) {
  hb.press(window, 15, 16);
  hb.release(window, 5, 5);
  EXPECT_EQ(run(), (std::vector<std::string>{"button down 1 (4,5)", "button up 1 (-6,-6)"}));
}

TEST_F(MouseDispatch, ReleaseOverAnotherControlReachesOnlyThePressedOne) {
  hb.press(window, 15, 16, 2);
  hb.release(window, 60, 20, 2);
  EXPECT_EQ(run(), (std::vector<std::string>{"button down 2 (4,5)", "button up 2 (49,9)"}));
}

// The held button is reported with each move, and 0 once it is up. After the release the same
// point (60, 20) belongs to the knob again, at (3, 3).
TEST_F(MouseDispatch, MovesGoToTheCapturingControlWhileTheButtonIsHeld) {
  hb.press(window, 15, 16);
  hb.moveMouse(window, 60, 20);
  hb.moveMouse(window, 1, 1);
  hb.release(window, 1, 1);
  hb.moveMouse(window, 60, 20);
  EXPECT_EQ(run(), (std::vector<std::string>{"button down 1 (4,5)", "button move 1 (49,9)",
                                             "button move 1 (-10,-10)", "button up 1 (-10,-10)",
                                             "knob move 0 (3,3)"}));
}

// Four moves leave three entries: the one at (20, 20) is over the button, which has no handler,
// and it must not pass to the client instead.
TEST_F(MouseDispatch, MovesOverAChildNeverReachTheClientsHandler) {
  button.onMouseMove = nullptr;  // a child that does not listen still keeps the move
  hb.moveMouse(window, 2, 70);
  hb.moveMouse(window, 20, 20);
  hb.moveMouse(window, 52, 12);
  hb.moveMouse(window, 60, 20);
  EXPECT_EQ(run(), (std::vector<std::string>{"client move 0 (2,70)", "panel move 0 (1,1)",
                                             "knob move 0 (3,3)"}));
}

TEST_F(MouseDispatch, PressGoesToTheTopmostVisibleControl) {
  hb.click(window, 60, 20);
  EXPECT_EQ(run(), (std::vector<std::string>{"knob move 0 (3,3)", "knob down 1 (3,3)",
                                             "knob up 1 (3,3)", "knob click"}));
  // With the knob hidden the same point falls to the panel below, at 60 - 51 = 9.
  knob.setVisible(false);
  hb.click(window, 60, 20);
  EXPECT_EQ(run(), (std::vector<std::string>{"panel move 0 (9,9)", "panel down 1 (9,9)",
                                             "panel up 1 (9,9)", "panel click"}));
}

TEST_F(MouseDispatch, ClickOnTheWindowItself) {
  hb.press(window, 3, 4);
  hb.release(window, 3, 4);
  EXPECT_EQ(run(),
            (std::vector<std::string>{"client down 1 (3,4)", "client up 1 (3,4)", "client click"}));
}

// A second button pressed meanwhile goes to the same control; the click belongs to the
// button that began the press.
TEST_F(MouseDispatch, SecondButtonDuringAPress) {
  // Button 2 goes down over the knob yet is reported to the button control, which holds the press.
  // Its release brings no click; that waits for button 1, released back inside.
  hb.press(window, 15, 16, 1);
  hb.press(window, 60, 20, 2);
  hb.release(window, 60, 20, 2);
  hb.release(window, 15, 16, 1);
  EXPECT_EQ(run(),
            (std::vector<std::string>{"button down 1 (4,5)", "button down 2 (49,9)",
                                      "button up 2 (49,9)", "button up 1 (4,5)", "button click"}));
}

TEST_F(MouseDispatch, ReleaseWithoutAPressReachesNobody) {
  hb.release(window, 15, 16);
  EXPECT_EQ(run(), std::vector<std::string>{});
}

// The handler of the release may move its control away: the click is decided by where the
// release happened.
TEST_F(MouseDispatch, ClickIsJudgedAtTheRelease) {
  // Takes the place of the recording handler, hence the entry without a position. The move puts
  // the control outside the window, which is 100 wide, before the click is due.
  button.onMouseUp = [this](const MouseArgs&) {
    log.push_back("button up");
    button.move(200, 0);
  };
  hb.click(window, 15, 16);
  EXPECT_EQ(run(), (std::vector<std::string>{"button move 0 (4,5)", "button down 1 (4,5)",
                                             "button up", "button click"}));
}

TEST_F(MouseDispatch, InputToAnotherWindowDoesNotReachThisOne) {
  TopWindow other(app, WindowKind::Main, 20, 20);
  other.show();
  // The same point in the first window would hit its button. Nothing in the other window writes to
  // the log, so it must stay empty.
  hb.click(other, 15, 16);
  EXPECT_EQ(run(), std::vector<std::string>{});
}

}  // namespace
}  // namespace plat
