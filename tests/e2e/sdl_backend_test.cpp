// The real backend on SDL's dummy video and audio drivers: windows and their pictures,
// the translation of SDL's input, the wait for it, the clock and the date. (Its music and
// sounds: sdl_audio_test.cpp.)
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::InputEvent;
using plat::Key;
using plat::WindowKind;
using plat::sdl::SdlBackend;

// No display and no sound card needed: SDL's dummy drivers, whatever the machine has.
const bool dummyDrivers = [] {
  // Runs while the program's globals are initialised, so the drivers are chosen before a test
  // creates its first SdlBackend. The last argument, 1, overwrites a value already in the
  // environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

// --- Windows

plat::WindowSpec specOf(WindowKind kind, int x = 30, int y = 40) {
  // The client size of 40 by 30 is the size of the pictures that the tests below present. A change
  // here must be made there too.
  plat::WindowSpec spec;
  spec.kind = kind;
  spec.clientWidth = 40;
  spec.clientHeight = 30;
  spec.x = x;
  spec.y = y;
  spec.caption = "蓮霧堂";
  return spec;
}

TEST(SdlWindow, IsCreatedHiddenAtItsPlaceAndShownByShow) {
  SdlBackend backend;
  auto host = backend.createWindow(specOf(WindowKind::Main, 120, 80));
  // The host's id is SDL's own window ID, so the test can check the window through SDL instead of
  // relying on what the host reports.
  SDL_Window* w = SDL_GetWindowFromID(Uint32(host->id()));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
  EXPECT_STREQ(SDL_GetWindowTitle(w), "蓮霧堂");
  int x = 0, y = 0;
  host->position(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 80);

  host->show();
  EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN);
  host->setCaption("e2e");
  EXPECT_STREQ(SDL_GetWindowTitle(w), "e2e");
  host->hide();
  EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN);
}

TEST(SdlWindow, KindsGetTheirDecorations) {
  struct Case {
    WindowKind kind;
    bool borderless;
    bool inTaskBar;
  };
  const Case cases[] = {
      {WindowKind::Main, false, true},
      {WindowKind::Splash, true, false},
      {WindowKind::Dialog, false, false},
  };
  SdlBackend backend;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    auto host = backend.createWindow(specOf(c.kind));
    Uint32 flags = SDL_GetWindowFlags(SDL_GetWindowFromID(Uint32(host->id())));
    // The cast to bool is needed because the masked flag keeps its own bit value, which would not
    // compare equal to true.
    EXPECT_EQ(bool(flags & SDL_WINDOW_BORDERLESS), c.borderless);
    EXPECT_EQ(bool(flags & SDL_WINDOW_SKIP_TASKBAR), !c.inTaskBar);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);  // fixed size: no maximise
  }
}

// Reads back the top left w by h pixels of the window's surface as 0xRRGGBB values, whatever the
// surface's own format. With no surface it records a failure and returns an empty vector, so the
// caller's comparison fails too instead of reading through a null pointer.
std::vector<Uint32> frameBuffer(const plat::WindowHost& host, int w, int h) {
  SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(Uint32(host.id())));
  EXPECT_NE(screen, nullptr);
  if (screen == nullptr) return {};
  std::vector<Uint32> seen(std::size_t(w) * h);
  // The last argument is the length of a row in bytes: 4 bytes a pixel, so 160 for a width of 40.
  EXPECT_EQ(SDL_ConvertPixels(w, h, screen->format->format, screen->pixels, screen->pitch,
                              SDL_PIXELFORMAT_RGB888, seen.data(), w * 4),
            0);
  // RGB888 takes 32 bits a pixel and its top byte holds no colour. Clearing it lets the values be
  // compared with the picture's, such as 0x102030.
  for (Uint32& p : seen) p &= 0xFFFFFF;
  return seen;
}

TEST(SdlWindow, PresentPutsTheChangedPartsOfThePictureInTheFrameBuffer) {
  SdlBackend backend;
  auto host = backend.createWindow(specOf(WindowKind::Main));
  host->show();
  plat::Surface picture(40, 30, 0x102030);
  // Red, green and blue differ in these colours, so swapped channels would show. The single pixel
  // at (39, 29) is the last of the picture and catches a copy that ends one row or column early.
  picture.fillRect(5, 6, 10, 4, 0xFF8000);
  picture.set(39, 29, 0x00FF01);
  const plat::Rect all[] = {{0, 0, 40, 30}};
  host->present(picture, all);
  EXPECT_EQ(frameBuffer(*host, 40, 30), picture.pixels());

  // Only the parts named go to the screen; the rest of it keeps the picture before.
  plat::Surface next(40, 30, 0x445566);
  // The second part is the last column alone. The third runs past the picture: from (38, 28), only
  // 2 by 2 of its 10 by 10 pixels lie inside, so present has to cut it to the picture.
  const plat::Rect parts[] = {{4, 5, 3, 2}, {39, 0, 1, 30}, {38, 28, 10, 10}};
  host->present(next, parts);
  plat::Surface expected = picture;
  // Painting the parts in one flat colour gives the expected result only because the whole of
  // `next` has that colour.
  for (const plat::Rect& r : parts) expected.fillRect(r.x, r.y, r.w, r.h, 0x445566);
  EXPECT_EQ(frameBuffer(*host, 40, 30), expected.pixels());
}

// SDL keeps one text input state for the whole program, not one for each window. The host
// therefore has to know whether it started the input: a stop from b must leave a's running.
TEST(SdlWindow, TextInputStopsOnlyForTheWindowThatStartedIt) {
  SdlBackend backend;
  auto a = backend.createWindow(specOf(WindowKind::Main));
  auto b = backend.createWindow(specOf(WindowKind::Dialog));
  EXPECT_FALSE(SDL_IsTextInputActive());
  a->startTextInput(10, 10, 2, 16);
  EXPECT_TRUE(SDL_IsTextInputActive());
  b->stopTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  a->stopTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(SdlWindow, MayOutliveTheBackend) {
  auto backend = std::make_unique<SdlBackend>();
  auto host = backend->createWindow(specOf(WindowKind::Main));
  host->show();
  // The order is the point of the test: the backend goes first, then the window is still drawn to
  // and destroyed. There is nothing to compare; the test passes if these calls come through
  // without a crash.
  backend.reset();
  const plat::Rect all[] = {{0, 0, 40, 30}};
  host->present(plat::Surface(40, 30), all);
  host.reset();
}

// --- Input

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // The 3 need not be the ID of a real window. The tests look for the same number in the
  // translated event, which shows that the ID is passed on.
  e.key.windowID = 3;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = 3;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = 3;
  e.window.event = what;
  return e;
}

// Builds one of SDL's three text events. The first two hold their text in a fixed array, where
// snprintf cuts what is too long and still ends it with a zero. The third holds a pointer to an
// allocated copy. `start` is not used for SDL_TEXTINPUT, which has no cursor.
SDL_Event textEvent(Uint32 type, const char* text, int start = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    e.text.windowID = 3;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  } else if (type == SDL_TEXTEDITING) {
    e.edit.windowID = 3;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", text);
    e.edit.start = start;
  } else {
    e.editExt.windowID = 3;
    e.editExt.text = SDL_strdup(text);  // the receiver frees it
    e.editExt.start = start;
  }
  return e;
}

// Each test gets a new fixture and with it a new backend, built before the test pushes its first
// event.
class SdlInput : public ::testing::Test {
 protected:
  // The translation of the one event pushed; false when it was dropped.
  bool deliver(SDL_Event e, InputEvent& ev) {
    SDL_PushEvent(&e);
    // The deadline is a time on the backend's clock, not a duration. A translated event ends the
    // wait at once, while a dropped one costs the full 100 ms before false comes back.
    return backend.waitEvent(ev, backend.nowMs() + 100);
  }
  SdlBackend backend;
};

TEST_F(SdlInput, KeysAreTheGamesOwnWithTheShiftState) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    Key key;
    int shift;
  };
  // Both Enter keys give the same key, and either Shift key gives the same bit. Modifiers held
  // together are combined, as in the Ctrl and Shift case. A key without a name of its own still
  // arrives, as Key::Other.
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, Key::Enter, 0},
      {SDLK_KP_ENTER, KMOD_LSHIFT, Key::Enter, plat::kShift},
      {SDLK_BACKSPACE, KMOD_NONE, Key::Backspace, 0},
      {SDLK_DELETE, KMOD_NONE, Key::Delete, 0},
      {SDLK_HOME, KMOD_RSHIFT, Key::Home, plat::kShift},
      {SDLK_LEFT, KMOD_NONE, Key::Left, 0},
      {SDLK_y, KMOD_NONE, Key::Y, 0},
      {SDLK_n, KMOD_LALT, Key::N, plat::kAlt},
      {SDLK_v, KMOD_LCTRL | KMOD_LSHIFT, Key::V, plat::kCtrl | plat::kShift},
      {SDLK_F1, KMOD_NONE, Key::Other, 0},
      {SDLK_a, KMOD_NONE, Key::Other, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    InputEvent ev;
    ASSERT_TRUE(deliver(keyDown(c.sym, c.mod), ev));
    EXPECT_EQ(ev.kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(ev.window, 3);
    EXPECT_EQ(ev.key, c.key);
    EXPECT_EQ(ev.shift, c.shift);
  }
}

TEST_F(SdlInput, MouseButtonsAreNumberedAsTheGameKnowsThem) {
  struct Case {
    Uint32 type;
    Uint8 button;
    InputEvent::Kind kind;
    int expected;
  };
  // The numbers are not SDL's, which has left 1, middle 2 and right 3. Here right becomes 2 and
  // middle becomes 4, so passing SDL's number through would fail.
  const Case cases[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, InputEvent::Kind::MouseDown, 1},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, InputEvent::Kind::MouseUp, 1},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, InputEvent::Kind::MouseDown, 2},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, InputEvent::Kind::MouseUp, 4},
  };
  // SDL's button events carry no modifiers, unlike its key events, so the state has to be set in
  // SDL itself. It is put back at the end so that later events do not come out shifted.
  SDL_SetModState(KMOD_LSHIFT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    InputEvent ev;
    ASSERT_TRUE(deliver(mouseButton(c.type, c.button, 17, 23), ev));
    EXPECT_EQ(ev.kind, c.kind);
    EXPECT_EQ(ev.button, c.expected);
    EXPECT_EQ(ev.x, 17);
    EXPECT_EQ(ev.y, 23);
    EXPECT_EQ(ev.shift, plat::kShift);
  }
  SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlInput, TextAndCompositionArriveWhole) {
  auto host = backend.createWindow(specOf(WindowKind::Main));
  host->startTextInput(0, 0, 1, 16);  // as a text box with the focus does
  // It has 17 characters of 3 bytes each in UTF-8, 51 bytes in all. That does not fit the array of
  // a plain editing event, hence the extended event below.
  const std::string longComposition = "れんむどうのなまえをいれてください";  // over 32 bytes
  struct Case {
    SDL_Event event;
    InputEvent::Kind kind;
    std::string text;
    int cursor;
  };
  const Case cases[] = {
      {textEvent(SDL_TEXTINPUT, "蓮霧"), InputEvent::Kind::TextInput, "蓮霧", 0},
      {textEvent(SDL_TEXTEDITING, "れん", 1), InputEvent::Kind::TextEditing, "れん", 1},
      {textEvent(SDL_TEXTEDITING_EXT, longComposition.c_str(), 5), InputEvent::Kind::TextEditing,
       longComposition, 5},
  };
  // Deliver each case once only: the copied text of the extended event belongs to whoever receives
  // it, and a second push would hand over the same pointer again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputEvent ev;
    ASSERT_TRUE(deliver(c.event, ev));
    EXPECT_EQ(ev.kind, c.kind);
    EXPECT_EQ(ev.window, 3);
    EXPECT_EQ(ev.text, c.text);
    EXPECT_EQ(ev.cursor, c.cursor);
  }
}

TEST_F(SdlInput, WindowEventsBecomeCloseRequestsAndExposes) {
  struct Case {
    Uint8 what;
    bool delivered;
    InputEvent::Kind kind;
  };
  // The empty kind of the last two cases is a filler and is not compared, since nothing is
  // delivered for them.
  const Case cases[] = {
      {SDL_WINDOWEVENT_CLOSE, true, InputEvent::Kind::CloseRequest},
      {SDL_WINDOWEVENT_EXPOSED, true, InputEvent::Kind::Expose},
      {SDL_WINDOWEVENT_SHOWN, true, InputEvent::Kind::Expose},
      {SDL_WINDOWEVENT_RESTORED, true, InputEvent::Kind::Expose},
      {SDL_WINDOWEVENT_MOVED, false, {}},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.what));
    InputEvent ev;
    ASSERT_EQ(deliver(windowEvent(c.what), ev), c.delivered);
    if (c.delivered) {
      EXPECT_EQ(ev.kind, c.kind);
      EXPECT_EQ(ev.window, 3);
    }
  }
}

// Once the pointer has left the window that took a press, SDL names no window for the
// button events that the X server still sends it.
TEST_F(SdlInput, ButtonEventsOfNoWindowGoToTheWindowOfThePressWhileItIsHeld) {
  auto lost = [](Uint32 type, Uint8 button) {
    SDL_Event e = mouseButton(type, button, 5, 5);
    // Window 0 is SDL's way of saying that the event belongs to no window.
    e.button.windowID = 0;
    return e;
  };
  InputEvent ev;
  EXPECT_FALSE(deliver(lost(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), ev)) << "no press: nobody's";
  ASSERT_TRUE(deliver(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), ev));
  // The right button goes down and up while the left is still held, so the buttons held go from
  // left, to both, to left, to none. The right one's release must not end the hold, and the left
  // one's release, which does end it, must still reach window 3.
  const std::pair<Uint32, Uint8> held[] = {{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT},
                                           {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},
                                           {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT}};
  for (const auto& [type, button] : held) {
    ASSERT_TRUE(deliver(lost(type, button), ev));
    EXPECT_EQ(ev.window, 3);
    EXPECT_EQ(ev.button, button == SDL_BUTTON_LEFT ? 1 : 2);
  }
  EXPECT_FALSE(deliver(lost(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), ev)) << "every button is up";
}

TEST_F(SdlInput, DroppedEventsLeaveTheNextOneToCome) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // the close boxes are handled window by window
  SDL_PushEvent(&quit);
  SDL_Event fourth = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1);
  SDL_PushEvent(&fourth);
  SDL_Event key = keyDown(SDLK_ESCAPE);
  SDL_PushEvent(&key);
  InputEvent ev;
  // The deadline is already now, so a single call has to pass over the quit and the fourth button
  // and return the key behind them. The second call shows that the dropped events were taken off
  // the queue.
  ASSERT_TRUE(backend.waitEvent(ev, backend.nowMs()));
  EXPECT_EQ(ev.key, Key::Escape);
  EXPECT_FALSE(backend.waitEvent(ev, backend.nowMs()));
}

TEST_F(SdlInput, WaitEndsAtTheDeadlineAndNotBefore) {
  InputEvent ev;
  std::int64_t deadline = backend.nowMs() + 40;
  EXPECT_FALSE(backend.waitEvent(ev, deadline));
  // Guards against a wait that is rounded down and returns early.
  EXPECT_GE(backend.nowMs(), deadline);
  // A deadline gone by (the clock's start): only what is pending, at once.
  EXPECT_FALSE(backend.waitEvent(ev, 0));
}

TEST_F(SdlInput, AnEventPushedFromAnotherThreadEndsTheWait) {
  SDL_Thread* t = SDL_CreateThread(
      [](void*) {
        // Gives the main thread time to be inside waitEvent when the event is pushed, so that the
        // push has to wake it.
        SDL_Delay(30);
        SDL_Event e = keyDown(SDLK_RETURN);
        SDL_PushEvent(&e);
        return 0;
      },
      "push", nullptr);
  InputEvent ev;
  // A deadline of -1 means no deadline, unlike 0 in the test before, which is one already past. If
  // the push did not end the wait, this test would hang rather than fail.
  EXPECT_TRUE(backend.waitEvent(ev, -1));
  EXPECT_EQ(ev.key, Key::Enter);
  SDL_WaitThread(t, nullptr);
}

// --- Clock, date

TEST(SdlBackendServices, TodayIsTheShortDate) {
  SdlBackend backend;
  std::string today = backend.today();
  // Stops the test on a wrong length, because the loop below places the slashes by index: four
  // digits, a slash, two digits, a slash, two digits.
  ASSERT_EQ(today.size(), 10u) << today;
  for (std::size_t i = 0; i < today.size(); ++i) {
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // have.
    bool digit = std::isdigit(static_cast<unsigned char>(today[i])) != 0;
    EXPECT_TRUE(i == 4 || i == 7 ? today[i] == '/' : digit) << today;
  }
  // Two calls in a row must differ, so a seed that changes only once a second would not do.
  EXPECT_NE(backend.clockSeed(), backend.clockSeed());
}

}  // namespace
