// A window's picture put on the X server directly: each request carries its pixels, so
// nothing waits for the server to have read them (SDL's frame buffer waits for a round
// trip at every update).
#pragma once

#include <memory>
#include <span>

#include "platform/surface.h"

struct SDL_Window;

namespace plat::sdl {

class X11Picture {
 public:
  // Nothing when SDL does not run on X11, or the window's pixels are not 0x00RRGGBB
  // words as they stand (24 bits of red, green and blue); SDL's frame buffer serves then.
  static std::unique_ptr<X11Picture> create(SDL_Window* window);
  ~X11Picture();
  X11Picture(const X11Picture&) = delete;
  X11Picture& operator=(const X11Picture&) = delete;

  // The parts of the picture to the window, sent at once.
  void put(const Surface& picture, std::span<const Rect> parts);

 private:
  struct Handles;
  explicit X11Picture(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> x_;
};

}  // namespace plat::sdl
