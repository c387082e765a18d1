#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/x11_picture.h"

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
    : backend_(&backend),
      kind_(spec.kind),
      width_(std::max(spec.clientWidth, 1)),
      height_(std::max(spec.clientHeight, 1)),
      outerX_(spec.x),
      outerY_(spec.y) {
  // SDL tells the window's type only as it creates the window.
  const bool dialog = kind_ == WindowKind::Dialog;
  if (dialog) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
  window_ =
      SDL_CreateWindow(spec.caption.c_str(), outerX_, outerY_, width_, height_, flagsFor(kind_));
  if (dialog) SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
  if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
  id_ = int(SDL_GetWindowID(window_));
  if (spec.icon && !spec.icon->empty()) setIcon(*spec.icon);
  setLegacyTitle(window_, spec.caption);
  if (dialog) {
    if (SdlWindowHost* owner = backend.window(spec.owner)) {
      SDL_SetWindowModalFor(window_, owner->window());
    }
  }
  describeWindow(window_, kind_);
  // Placed by the frame it will really get, not by a guess: no jump once it shows.
  if (backend.windowManager() && bordered(kind_)) askFrameExtents(window_);
}

SdlWindowHost::~SdlWindowHost() {
  if (backend_) backend_->windowGone(this);
  detach();
}

void SdlWindowHost::detach() {
  stopTextInput();
  direct_.reset();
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

// SDL places the client area, and takes off the frame as far as it knows it (nothing
// before the window manager has told it): either way the window itself goes to the outer
// place, where the window manager puts the frame's top left.
void SdlWindowHost::move(int x, int y) {
  outerX_ = x;
  outerY_ = y;
  if (!window_) return;
  FrameExtents known = sdlBorders();
  SDL_SetWindowPosition(window_, x + known.left, y + known.top);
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

FrameExtents SdlWindowHost::sdlBorders() const {
  FrameExtents e;
  if (!window_ || SDL_GetWindowBordersSize(window_, &e.top, &e.left, &e.bottom, &e.right) != 0) {
    return {};
  }
  return e;
}

FrameExtents SdlWindowHost::extents() const {
  if (!window_ || !bordered(kind_)) return {};
  // The window manager's word, before the window shows as after.
  if (auto told = plat::sdl::frameExtents(window_)) return *told;
  if (onScreen() || !backend_) return {};
  FrameExtents typical;
  backend_->typicalFrameExtents(kind_, typical.left, typical.top, typical.right, typical.bottom);
  return typical;
}

void SdlWindowHost::frameExtents(int& left, int& top, int& right, int& bottom) const {
  FrameExtents e = extents();
  left = e.left;
  top = e.top;
  right = e.right;
  bottom = e.bottom;
}

void SdlWindowHost::present(const Surface& client, std::span<const Rect> changed) {
  if (!window_) return;
  if (!triedDirect_) {
    direct_ = X11Picture::create(window_);
    triedDirect_ = true;
  }
  if (direct_) {
    direct_->put(client, changed);
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  // A new frame buffer holds nothing of the picture yet.
  const Rect whole[] = {{0, 0, client.width(), client.height()}};
  if (screen != screen_) changed = whole;
  screen_ = screen;
  const Rect bounds{0, 0, std::min(client.width(), screen->w),
                    std::min(client.height(), screen->h)};
  std::vector<SDL_Rect> sent;
  sent.reserve(changed.size());
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  for (const Rect& each : changed) {
    Rect r = each.intersect(bounds);
    if (r.empty()) continue;
    // 0x00RRGGBB words are SDL's RGB888; the frame buffer may be in another layout.
    const Pixel* from = client.row(r.y) + r.x;
    auto* to = static_cast<Uint8*>(screen->pixels) + std::size_t(r.y) * screen->pitch +
               std::size_t(r.x) * screen->format->BytesPerPixel;
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, client.width() * 4,
                      screen->format->format, to, screen->pitch);
    sent.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
}

void SdlWindowHost::setCaption(const std::string& utf8) {
  if (!window_) return;
  SDL_SetWindowTitle(window_, utf8.c_str());
  setLegacyTitle(window_, utf8);
}

// ---------------------------------------------------------------------------------------
// What the window manager does

void SdlWindowHost::windowEvent(Uint8 event) {
  if (!window_ || !backend_) return;
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // While a question waits, a click on another of the game's windows must not take the
      // keys from it.
      if (kind_ != WindowKind::Dialog) {
        if (SdlWindowHost* box = backend_->waitingBox()) box->takeFocus();
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // An iconified question leaves a window on the screen that ignores every input.
      if (kind_ == WindowKind::Dialog) deiconify(window_);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      keepShape();
      // Back from the icons, the question has the keys again.
      if (kind_ == WindowKind::Dialog) takeFocus();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED:  // full screen at a fixed size only moves the window
      keepShape();
      break;
    default:
      break;
  }
}

void SdlWindowHost::keepShape() {
  // Without the state, the window manager gives the window its place and size back.
  if (dropSizeStates(window_)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width_ || h != height_) SDL_SetWindowSize(window_, width_, height_);
}

void SdlWindowHost::takeFocus() {
  if (!onScreen()) return;
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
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
