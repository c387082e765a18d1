// The X window behind an SDL window, for the few things done on X11 directly.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace plat::sdl {

// The display and window when SDL runs on X11; empty on another video driver.
struct XWindow {
  Display* display = nullptr;
  Window window = 0;

  explicit XWindow(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
      display = info.info.x11.display;
      window = info.info.x11.window;
    }
  }
  explicit operator bool() const { return display != nullptr; }
  Atom atom(const char* name) const { return XInternAtom(display, name, False); }
  Window root() const { return DefaultRootWindow(display); }
};

}  // namespace plat::sdl
