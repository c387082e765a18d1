// What SDL does not tell about the X display.
#pragma once

namespace plat::sdl {

// Whether an EWMH window manager runs on the X display: without one, windows get no
// frame. Other video drivers are taken to frame their windows.
bool windowManagerRuns();

}  // namespace plat::sdl
