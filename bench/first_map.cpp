// How long a program takes from its start to its window on the screen: starts the
// command, waits for the X server to map a top-level window of that name, prints the
// milliseconds in between and ends the program.
//   first_map NAME SECONDS COMMAND [ARGS...]   exits 1 when no such window maps in time
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string nameOf(Display* display, Window w) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, w, netName, 0, 256, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    name.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (name.empty()) {
    char* legacy = nullptr;
    if (XFetchName(display, w, &legacy) && legacy != nullptr) name = legacy;
    if (legacy != nullptr) XFree(legacy);
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: first_map NAME SECONDS COMMAND [ARGS...]\n");
    return 2;
  }
  const std::string wanted = argv[1];
  const int seconds = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_map: no display\n");
    return 2;
  }
  // Watching before the program starts: no map can come before the watch.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    std::perror("first_map: exec");
    _exit(127);
  }

  int status = 1;
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    if (XPending(display) == 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 50);
      if (waitpid(child, nullptr, WNOHANG) == child) break;
      continue;
    }
    XEvent e;
    XNextEvent(display, &e);
    if (e.type != MapNotify || nameOf(display, e.xmap.window) != wanted) continue;
    std::chrono::duration<double, std::milli> took = Clock::now() - start;
    std::printf("%.1f\n", took.count());
    status = 0;
    break;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
