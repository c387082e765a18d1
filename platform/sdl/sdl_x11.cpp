#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string_view>

namespace plat::sdl {

bool windowManagerRuns() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  bool found = false;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success) {
      found = data != nullptr && count > 0;
    }
    if (data) XFree(data);
  }
  XCloseDisplay(display);
  return found;
}

}  // namespace plat::sdl
