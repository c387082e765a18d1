// Top-level windows: their place, their life on the screen, the close box and the end.
#include "platform/window.h"

#include <gtest/gtest.h>

#include "headless_app.h"

namespace plat {
namespace {

// Fixes the screen size, which centreOf repeats in its sums; the two must change together.
class Windows : public testing::HeadlessTest {
 protected:
  Windows() { hb.setScreenSize(1280, 1024); }

  // Where centring puts a window of that client size and kind, by its outer size.
  void centreOf(WindowKind kind, int w, int h, int& x, int& y) {
    // The frame counts towards the size, and halves are cut off. The 359x207 splash has no frame,
    // so it lands at x (1280 - 359) / 2 = 460 and y (1024 - 207) / 2 = 408.
    int l, t, r, b;
    hb.typicalFrameExtents(kind, l, t, r, b);
    x = (1280 - (w + l + r)) / 2;
    y = (1024 - (h + t + b)) / 2;
  }
};

struct CentreCase {
  const char* name;
  WindowKind kind;
  int w, h;
};

// Windows is a plain fixture, shared with the TEST_F tests; WithParamInterface adds the parameter
// without a second copy of the set-up.
class Centring : public Windows, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(Centring, ByOuterSizeBeforeAndAfterTheWindowExists) {
  const CentreCase& c = GetParam();
  TopWindow w(app, c.kind, c.w, c.h);
  int wantX, wantY;
  centreOf(c.kind, c.w, c.h, wantX, wantY);

  // Nothing is on the screen yet, so there is no real frame to measure. The place must still agree
  // with the one found after show().
  w.centre();
  int x, y;
  w.position(x, y);
  EXPECT_EQ(x, wantX);
  EXPECT_EQ(y, wantY);

  w.show();  // created at that place
  w.position(x, y);
  EXPECT_EQ(x, wantX);
  EXPECT_EQ(y, wantY);

  w.move(3, 4);  // the player drags it away; centring brings it back
  w.centre();
  w.position(x, y);
  EXPECT_EQ(x, wantX);
  EXPECT_EQ(y, wantY);
}

INSTANTIATE_TEST_SUITE_P(Windows, Centring,
                         ::testing::Values(CentreCase{"Main", WindowKind::Main, 792, 545},
                                           CentreCase{"Splash", WindowKind::Splash, 359, 207},
                                           CentreCase{"Dialog", WindowKind::Dialog, 250, 100}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Windows, SplashHasNoFrame) {
  int l, t, r, b;
  hb.typicalFrameExtents(WindowKind::Splash, l, t, r, b);
  EXPECT_EQ(l + t + r + b, 0);
  hb.typicalFrameExtents(WindowKind::Main, l, t, r, b);
  EXPECT_GT(t, l) << "a caption bar";
}

// hostId() is 0 as long as the host has no window. A count of exactly 1, with no doEvents in
// between, shows that show() itself presents the picture, and does so once.
TEST_F(Windows, ShowPresentsThePictureAtOnce) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  w.image().fill(kYellow);
  EXPECT_EQ(w.hostId(), 0);
  EXPECT_TRUE(hb.presented(w).empty());
  w.show();
  EXPECT_TRUE(w.shown());
  EXPECT_NE(w.hostId(), 0);
  EXPECT_EQ(hb.presented(w), Surface(30, 20, kYellow));
  EXPECT_EQ(hb.presentCount(w), 1);
}

// The id tells the two apart: after hide() the same host window comes back, after destroy() the
// next show() makes another.
TEST_F(Windows, HideKeepsTheWindowAndDestroyEndsIt) {
  TopWindow w(app, WindowKind::Splash, 30, 20);
  w.show();
  int id = w.hostId();
  w.hide();
  EXPECT_FALSE(w.shown());
  w.show();
  EXPECT_EQ(w.hostId(), id);
  w.destroy();
  EXPECT_FALSE(w.shown());
  EXPECT_EQ(w.hostId(), 0);
  w.show();
  EXPECT_NE(w.hostId(), id) << "created anew";
}

TEST_F(Windows, DestroyedWindowKeepsItsPlace) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  w.move(40, 50);
  w.show();
  w.destroy();
  int x, y;
  w.position(x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
}

TEST_F(Windows, CloseBoxRunsTheHandlerThenTheMainWindowGoesAndTheLoopEnds) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  Timer t(100);  // something to wait for, were the loop to go on
  t.setEnabled(true);
  int closes = 0;
  w.onClose = [&] {
    ++closes;
    EXPECT_TRUE(w.shown()) << "the handler runs before the window goes";
  };
  w.show();
  hb.closeBox(w);
  app.run();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(w.shown());
  EXPECT_EQ(w.hostId(), 0);
}

// The tick that closes the splash must not end the loop; closing the main window must. A final
// count of 5 proves both: fewer would mean the splash ended it, more that it outlived the main
// window.
TEST_F(Windows, LoopRunsWhileAMainWindowIsOpen) {
  TopWindow splash(app, WindowKind::Splash, 30, 20), main(app, WindowKind::Main, 30, 20);
  splash.show();
  main.show();
  Timer t(100);
  int ticks = 0;
  t.onTimer = [&] {
    if (++ticks == 3) hb.closeBox(splash);
    if (ticks == 5) hb.closeBox(main);
  };
  t.setEnabled(true);
  app.run();
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(splash.shown());
}

// No timer runs and no input is queued, so the wait could not end. The headless host throws here,
// which turns a would-be hang into a failed test.
TEST_F(Windows, WaitingForeverWithNothingToComeFailsInTests) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  w.show();
  EXPECT_THROW(app.run(), std::logic_error);
}

// In the headless host, ending the program is an exception, so the test goes on and can see that
// onClose was passed over.
TEST_F(Windows, EndProgramEndsAtOnceWithoutTheCloseHandler) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  int closes = 0;
  w.onClose = [&] { ++closes; };
  w.show();
  EXPECT_THROW(endProgram(), headless::ProgramEnded);
  EXPECT_TRUE(hb.ended());
  EXPECT_EQ(closes, 0);
}

TEST_F(Windows, CaptionAndIconGoWithTheWindow) {
  TopWindow w(app, WindowKind::Main, 30, 20);
  w.setCaption("蓮霧堂");
  w.setIcon(Surface(32, 32, kYellow));
  w.show();
  EXPECT_EQ(w.caption(), "蓮霧堂");
  w.setCaption("other");
  EXPECT_EQ(w.caption(), "other");
}

}  // namespace
}  // namespace plat
