// What SDL does not tell about the X display, nor tell the window manager about a window.
// Every function here does nothing on another video driver.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

struct SDL_Window;

namespace plat::sdl {

// Whether an EWMH window manager runs on the X display: without one, windows get no
// frame. Other video drivers are taken to frame their windows.
bool windowManagerRuns();

// Tells the window manager, before the window is first shown, what the player may do with
// it: move, minimise and close a main window; only move a message box, which is a modal
// dialog (transient for its owner, which SDL sets). The splash keeps SDL's bare window.
void describeWindow(SDL_Window* window, WindowKind kind);

// The legacy WM_NAME as compound text: SDL writes it in the process's locale, which is
// Latin-1 here, and tools that read only WM_NAME would show the UTF-8 bytes as such.
void setLegacyTitle(SDL_Window* window, const std::string& utf8);

// Asks the window manager, before the window is shown, which frame it will put around it,
// and waits a little for the answer (frameExtents then tells it).
void askFrameExtents(SDL_Window* window);
// The frame around the window as the window manager last told it; nothing when it has not.
std::optional<FrameExtents> frameExtents(SDL_Window* window);

// Takes back a full-screen or maximised state that the window manager gave a window of a
// fixed size; returns whether there was one.
bool dropSizeStates(SDL_Window* window);

// Asks the window manager to bring an iconified window back, without waiting for it.
void deiconify(SDL_Window* window);

}  // namespace plat::sdl
