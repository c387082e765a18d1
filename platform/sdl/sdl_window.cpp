#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat::sdl {

namespace {

bool bordered(WindowKind kind) {
  return kind != WindowKind::Splash;
}

Uint32 flagsFor(WindowKind kind) {
  Uint32 flags = SDL_WINDOW_HIDDEN;  // not resizable: a fixed size, so no maximise box
  switch (kind) {
    case WindowKind::Main:
      break;
    case WindowKind::Splash:
      flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
      break;
    case WindowKind::Dialog:
      flags |= SDL_WINDOW_SKIP_TASKBAR;
      break;
  }
  return flags;
}

}  // namespace

SdlWindowHost::SdlWindowHost(SdlBackend& backend, const WindowSpec& spec)
    : backend_(&backend), kind_(spec.kind), outerX_(spec.x), outerY_(spec.y) {
  window_ = SDL_CreateWindow(spec.caption.c_str(), outerX_, outerY_, std::max(spec.clientWidth, 1),
                             std::max(spec.clientHeight, 1), flagsFor(kind_));
  if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
  id_ = int(SDL_GetWindowID(window_));
  if (spec.icon && !spec.icon->empty()) setIcon(*spec.icon);
  if (kind_ == WindowKind::Dialog) {
    if (SdlWindowHost* main = backend.mainWindow()) SDL_SetWindowModalFor(window_, main->window());
  }
}

SdlWindowHost::~SdlWindowHost() {
  if (backend_) backend_->windowGone(this);
  detach();
}

void SdlWindowHost::detach() {
  stopTextInput();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  backend_ = nullptr;
}

void SdlWindowHost::setIcon(const Surface& icon) {
  // The pictures carry no alpha; as with the old icons' masks, pure black is see-through.
  std::vector<Uint32> argb(icon.pixels().begin(), icon.pixels().end());
  for (Uint32& p : argb) p = p == kBlack ? 0u : p | 0xFF000000u;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.width(), icon.height(), 32,
                                                      icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
  SDL_FreeSurface(s);
}

void SdlWindowHost::show() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  if (backend_ && bordered(kind_)) backend_->frameSeen(kind_, extents());
  if (kind_ != WindowKind::Splash) SDL_RaiseWindow(window_);
}

void SdlWindowHost::hide() {
  if (window_) SDL_HideWindow(window_);
}

bool SdlWindowHost::onScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
}

void SdlWindowHost::move(int x, int y) {
  outerX_ = x;
  outerY_ = y;
  if (!window_) return;
  if (onScreen()) {
    FrameExtents frame = extents();
    SDL_SetWindowPosition(window_, x + frame.left, y + frame.top);
  } else {
    SDL_SetWindowPosition(window_, x, y);
  }
}

void SdlWindowHost::position(int& x, int& y) const {
  if (!onScreen()) {
    x = outerX_;
    y = outerY_;
    return;
  }
  FrameExtents frame = extents();
  SDL_GetWindowPosition(window_, &x, &y);
  x -= frame.left;
  y -= frame.top;
}

FrameExtents SdlWindowHost::extents() const {
  if (!window_ || !bordered(kind_)) return {};
  if (!onScreen()) {
    FrameExtents typical;
    if (backend_) {
      backend_->typicalFrameExtents(kind_, typical.left, typical.top, typical.right,
                                    typical.bottom);
    }
    return typical;
  }
  FrameExtents e;
  if (SDL_GetWindowBordersSize(window_, &e.top, &e.left, &e.bottom, &e.right) != 0) return {};
  return e;
}

void SdlWindowHost::frameExtents(int& left, int& top, int& right, int& bottom) const {
  FrameExtents e = extents();
  left = e.left;
  top = e.top;
  right = e.right;
  bottom = e.bottom;
}

void SdlWindowHost::present(const Surface& client) {
  if (!window_) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  int w = std::min(client.width(), screen->w);
  int h = std::min(client.height(), screen->h);
  if (w > 0 && h > 0) {
    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    // 0x00RRGGBB words are SDL's RGB888; the frame buffer may be in another layout.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, client.pixels().data(), client.width() * 4,
                      screen->format->format, screen->pixels, screen->pitch);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  }
  SDL_UpdateWindowSurface(window_);
}

void SdlWindowHost::setCaption(const std::string& utf8) {
  if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlWindowHost::startTextInput(int x, int y, int w, int h) {
  SDL_Rect caret{x, y, w, h};
  // Starting again would reset a composition in progress; only the caret moves.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  SDL_SetTextInputRect(&caret);
  textInput_ = true;
}

void SdlWindowHost::stopTextInput() {
  if (textInput_) SDL_StopTextInput();
  textInput_ = false;
}

}  // namespace plat::sdl
