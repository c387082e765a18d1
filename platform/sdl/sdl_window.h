// One top-level window as an SDL window with a software frame buffer.
#pragma once

#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

namespace plat::sdl {

class SdlWindowHost : public WindowHost {
 public:
  // Creates the window hidden, at its final place. Throws std::runtime_error when SDL
  // cannot make it.
  //
  // A window manager puts the frame of a new window where the window was asked to be
  // (its gravity is the top left), so the outer place goes to SDL as it is; later moves of
  // a window on the screen place its client area, and go through the frame's size.
  SdlWindowHost(SdlBackend& backend, const WindowSpec& spec);
  ~SdlWindowHost() override;
  SdlWindowHost(const SdlWindowHost&) = delete;
  SdlWindowHost& operator=(const SdlWindowHost&) = delete;

  int id() const override { return id_; }
  void show() override;
  void hide() override;
  void move(int x, int y) override;
  void position(int& x, int& y) const override;
  void frameExtents(int& left, int& top, int& right, int& bottom) const override;
  void present(const Surface& client) override;
  void setCaption(const std::string& utf8) override;
  void startTextInput(int x, int y, int w, int h) override;
  void stopTextInput() override;

  WindowKind kind() const { return kind_; }
  SDL_Window* window() const { return window_; }
  // The backend goes before this window: the SDL window goes with it.
  void detach();

 private:
  bool onScreen() const;
  // The frame now, or the one the window will most likely get while it is not shown.
  FrameExtents extents() const;
  void setIcon(const Surface& icon);

  SdlBackend* backend_;
  WindowKind kind_;
  SDL_Window* window_ = nullptr;
  int id_ = 0;
  int outerX_, outerY_;  // the place asked for, until the window is on the screen
  bool textInput_ = false;
};

}  // namespace plat::sdl
