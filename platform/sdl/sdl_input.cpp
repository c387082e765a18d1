// Input: SDL's events as the window system's, and the wait for them.
#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"

namespace plat::sdl {

namespace {

int shiftBits(Uint16 mod) {
  int bits = 0;
  if (mod & KMOD_SHIFT) bits |= kShift;
  if (mod & KMOD_CTRL) bits |= kCtrl;
  if (mod & KMOD_ALT) bits |= kAlt;
  return bits;
}

int buttonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return int(MouseButton::Left);
    case SDL_BUTTON_RIGHT:
      return int(MouseButton::Right);
    case SDL_BUTTON_MIDDLE:
      return int(MouseButton::Middle);
    default:
      return 0;
  }
}

Key keyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_y:
      return Key::Y;
    case SDLK_n:
      return Key::N;
    case SDLK_v:
      return Key::V;
    default:
      return Key::Other;
  }
}

bool translateWindowEvent(const SDL_WindowEvent& w, InputEvent& ev) {
  ev.window = int(w.windowID);
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      ev.kind = InputEvent::Kind::CloseRequest;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      ev.kind = InputEvent::Kind::Expose;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool SdlBackend::waitEvent(InputEvent& ev, std::int64_t deadlineMs) {
  SDL_Event e;
  for (;;) {
    bool got;
    if (deadlineMs == -1) {
      got = SDL_WaitEvent(&e) == 1;
    } else {
      std::int64_t left = deadlineMs - nowMs();
      // What is already pending still comes out once the deadline is reached.
      if (left <= 0) {
        got = SDL_PollEvent(&e) == 1;
        if (!got) return false;
      } else {
        got = SDL_WaitEventTimeout(&e, int(std::min<std::int64_t>(left, INT_MAX))) == 1;
        // SDL looked for input as the wait ended: no second look at the deadline.
        if (!got && nowMs() >= deadlineMs) return false;
      }
    }
    if (got && translate(e, ev)) return true;
  }
}

bool SdlBackend::translate(const SDL_Event& e, InputEvent& ev) {
  ev = InputEvent{};
  switch (e.type) {
    case SDL_MOUSEMOTION:
      ev.kind = InputEvent::Kind::MouseMove;
      ev.window = int(e.motion.windowID);
      ev.x = e.motion.x;
      ev.y = e.motion.y;
      ev.shift = shiftBits(Uint16(SDL_GetModState()));
      return ev.window != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      ev.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      ev.window = int(e.button.windowID);
      ev.x = e.button.x;
      ev.y = e.button.y;
      ev.button = buttonOf(e.button.button);
      ev.shift = shiftBits(Uint16(SDL_GetModState()));
      if (ev.button == 0) return false;
      // The window that took the press holds the mouse until its last button comes up
      // (the X server sends it every button event meanwhile). Once the pointer has left
      // it, SDL names no window and no longer follows the pointer: where it is comes from
      // the X server, for this rare event alone.
      if (ev.window == 0 && buttonsHeld_ != 0) {
        ev.window = pressWindow_;
        pointerIn(ev.window, ev.x, ev.y);
      }
      if (ev.window == 0) return false;
      trackPress(ev.window, ev.button, down);
      return true;
    }
    case SDL_KEYDOWN:
      ev.kind = InputEvent::Kind::KeyDown;
      ev.window = int(e.key.windowID);
      ev.key = keyOf(e.key.keysym.sym);
      ev.shift = shiftBits(e.key.keysym.mod);
      return true;
    case SDL_TEXTINPUT:
      ev.kind = InputEvent::Kind::TextInput;
      ev.window = int(e.text.windowID);
      ev.text = e.text.text;
      return true;
    case SDL_TEXTEDITING:
      ev.kind = InputEvent::Kind::TextEditing;
      ev.window = int(e.edit.windowID);
      ev.text = e.edit.text;
      ev.cursor = e.edit.start;
      return true;
    case SDL_TEXTEDITING_EXT:
      ev.kind = InputEvent::Kind::TextEditing;
      ev.window = int(e.editExt.windowID);
      if (e.editExt.text) ev.text = e.editExt.text;
      SDL_free(e.editExt.text);  // this event's text is the receiver's to free
      ev.cursor = e.editExt.start;
      return true;
    case SDL_WINDOWEVENT:
      if (SdlWindowHost* w = window(int(e.window.windowID))) w->windowEvent(e.window.event);
      return translateWindowEvent(e.window, ev);
    default:
      // SDL_QUIT among them: each window's close request is handled on its own.
      return false;
  }
}

void SdlBackend::trackPress(int window, int button, bool down) {
  if (buttonsHeld_ == 0 && down) pressWindow_ = window;
  if (down) {
    buttonsHeld_ |= button;
  } else {
    buttonsHeld_ &= ~button;
  }
  if (buttonsHeld_ == 0) pressWindow_ = 0;
}

void SdlBackend::pointerIn(int windowId, int& x, int& y) const {
  SdlWindowHost* w = window(windowId);
  if (w == nullptr || w->window() == nullptr) return;
  int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
  SDL_GetGlobalMouseState(&screenX, &screenY);
  SDL_GetWindowPosition(w->window(), &windowX, &windowY);
  x = screenX - windowX;
  y = screenY - windowY;
}

}  // namespace plat::sdl
