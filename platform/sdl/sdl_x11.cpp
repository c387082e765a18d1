#include "platform/sdl/sdl_x11.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/sdl/x11_window.h"

namespace plat::sdl {

namespace {

// The Motif hints that window managers read for the frame's buttons and menu.
constexpr long kMwmFunctions = 1L << 0, kMwmDecorations = 1L << 1;
constexpr long kFuncMove = 1L << 2, kFuncMinimize = 1L << 3, kFuncClose = 1L << 5;
constexpr long kDecorBorder = 1L << 1, kDecorTitle = 1L << 3, kDecorMenu = 1L << 4,
               kDecorMinimize = 1L << 5;
struct MotifHints {
  long flags, functions, decorations, inputMode, status;
};

constexpr long kStateRemove = 0;
constexpr long kFromApplication = 1;
// How long the window manager has to tell a new window's frame: it answers at once when
// it answers at all, so this only bounds a window manager that is stuck.
constexpr Uint64 kFrameAnswerMs = 500;

// A property of 32-bit items (atoms, cardinals, windows); empty when it is not there.
std::vector<long> longs(Display* display, Window window, Atom property, Atom type) {
  std::vector<long> items;
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

bool contains(const std::vector<long>& items, Atom a) {
  return std::find(items.begin(), items.end(), long(a)) != items.end();
}

// A request to the window manager about one of its windows, as EWMH has them sent.
void tellWindowManager(const XWindow& x, Atom message, long a, long b, long c, long d) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = x.window;
  ev.xclient.message_type = message;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = a;
  ev.xclient.data.l[1] = b;
  ev.xclient.data.l[2] = c;
  ev.xclient.data.l[3] = d;
  XSendEvent(x.display, x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(x.display);
}

void setMotifHints(const XWindow& x, long functions, long decorations) {
  Atom hints = x.atom("_MOTIF_WM_HINTS");
  MotifHints h{kMwmFunctions | kMwmDecorations, functions, decorations, 0, 0};
  XChangeProperty(x.display, x.window, hints, hints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&h), sizeof h / sizeof(long));
}

// Before the window is mapped, its state is the client's to write; SDL has written the
// task-bar states already.
void addState(const XWindow& x, Atom state) {
  Atom property = x.atom("_NET_WM_STATE");
  std::vector<long> states = longs(x.display, x.window, property, XA_ATOM);
  if (contains(states, state)) return;
  states.push_back(long(state));
  XChangeProperty(x.display, x.window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states.data()), int(states.size()));
}

std::optional<FrameExtents> frameOf(const XWindow& x, Atom property) {
  std::vector<long> e = longs(x.display, x.window, property, XA_CARDINAL);
  if (e.size() != 4) return std::nullopt;
  // Left, right, top, bottom.
  return FrameExtents{int(e[0]), int(e[2]), int(e[1]), int(e[3])};
}

}  // namespace

bool windowManagerRuns() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  bool found = false;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    found = !longs(display, DefaultRootWindow(display), check, XA_WINDOW).empty();
  }
  XCloseDisplay(display);
  return found;
}

void describeWindow(SDL_Window* window, WindowKind kind) {
  XWindow x(window);
  if (!x) return;
  switch (kind) {
    case WindowKind::Main:
      setMotifHints(x, kFuncMove | kFuncMinimize | kFuncClose,
                    kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize);
      break;
    case WindowKind::Dialog:
      // Close stays: some window managers keep the button whatever they are told, and the
      // box ignores it.
      setMotifHints(x, kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu);
      addState(x, x.atom("_NET_WM_STATE_MODAL"));
      break;
    case WindowKind::Splash:
      break;
  }
  XFlush(x.display);
}

void setLegacyTitle(SDL_Window* window, const std::string& utf8) {
  XWindow x(window);
  if (!x) return;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty text;
  // Compound text holds every character of the titles whatever the locale: this works in
  // the "C" locale too.
  if (Xutf8TextListToTextProperty(x.display, list, 1, XCompoundTextStyle, &text) != Success) {
    return;
  }
  XSetWMName(x.display, x.window, &text);
  XFree(text.value);
  XFlush(x.display);
}

void askFrameExtents(SDL_Window* window) {
  XWindow x(window);
  if (!x) return;
  Atom request = x.atom("_NET_REQUEST_FRAME_EXTENTS");
  if (!contains(longs(x.display, x.root(), x.atom("_NET_SUPPORTED"), XA_ATOM), request)) return;
  Atom extents = x.atom("_NET_FRAME_EXTENTS");
  tellWindowManager(x, request, 0, 0, 0, 0);
  // The answer is a property on the window; reading it leaves SDL's events alone.
  Uint64 deadline = SDL_GetTicks64() + kFrameAnswerMs;
  while (!frameOf(x, extents) && SDL_GetTicks64() < deadline) SDL_Delay(2);
}

std::optional<FrameExtents> frameExtents(SDL_Window* window) {
  XWindow x(window);
  if (!x) return std::nullopt;
  return frameOf(x, x.atom("_NET_FRAME_EXTENTS"));
}

bool dropSizeStates(SDL_Window* window) {
  XWindow x(window);
  if (!x) return false;
  Atom property = x.atom("_NET_WM_STATE");
  std::vector<long> states = longs(x.display, x.window, property, XA_ATOM);
  bool dropped = false;
  for (const char* name : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
                           "_NET_WM_STATE_MAXIMIZED_HORZ"}) {
    Atom state = x.atom(name);
    if (!contains(states, state)) continue;
    tellWindowManager(x, property, kStateRemove, long(state), 0, kFromApplication);
    dropped = true;
  }
  return dropped;
}

void deiconify(SDL_Window* window) {
  XWindow x(window);
  if (!x) return;
  // Mapping an iconified window asks for it back (SDL's own show would wait for it).
  XMapRaised(x.display, x.window);
  XFlush(x.display);
}

}  // namespace plat::sdl
