// Asks the window manager to put a window in a state, as a pager or a task bar would: sends
// it _NET_WM_STATE for one state (FULLSCREEN, MAXIMIZED_VERT, ...). (xdotool has no such
// command.)
//   window_state WINDOW_ID STATE
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_state WINDOW_ID STATE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_state: no X display\n");
    return 1;
  }
  const std::string state = std::string("_NET_WM_STATE_") + argv[2];
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = std::strtoul(argv[1], nullptr, 0);
  ev.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 1;  // add
  ev.xclient.data.l[1] = long(XInternAtom(display, state.c_str(), False));
  ev.xclient.data.l[3] = 2;  // from a pager: the player's own doing
  Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                           SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}
