// One top-level window as an SDL window with a software frame buffer.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11_picture.h"

namespace plat::sdl {

class SdlWindowHost : public WindowHost {
 public:
  // Creates the window hidden, at its final place. Throws std::runtime_error when SDL
  // cannot make it.
  //
  // A window manager puts the frame of a window where the window was asked to be (its
  // gravity is the top left): the place given is the frame's.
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
  void present(const Surface& client, std::span<const Rect> changed) override;
  void setCaption(const std::string& utf8) override;
  void startTextInput(int x, int y, int w, int h) override;
  void stopTextInput() override;

  WindowKind kind() const { return kind_; }
  SDL_Window* window() const { return window_; }
  bool onScreen() const;
  // The backend goes before this window: the SDL window goes with it.
  void detach();

  // Answers what the window manager did to the window, before the event goes on as
  // input: a window keeps its size and stays out of full screen and maximised; a message
  // box stays out of the icons too, and takes the keyboard back when another window of
  // the game gets it.
  void windowEvent(Uint8 event);
  // The keyboard to this window, and the window to the front.
  void takeFocus();

 private:
  // The frame now, or the one the window will most likely get while it is not shown.
  FrameExtents extents() const;
  // The frame as SDL knows it, which it takes off a position given to it.
  FrameExtents sdlBorders() const;
  void setIcon(const Surface& icon);
  void keepShape();

  SdlBackend* backend_;
  WindowKind kind_;
  SDL_Window* window_ = nullptr;
  int id_ = 0;
  int width_, height_;   // the client area's size, for good
  int outerX_, outerY_;  // the place asked for, until the window is on the screen
  bool textInput_ = false;
  std::unique_ptr<X11Picture> direct_;  // the picture straight to X, where it can go so
  bool triedDirect_ = false;
  SDL_Surface* screen_ = nullptr;  // else SDL's frame buffer, as last drawn on
};

}  // namespace plat::sdl
