/*
 * Sends changed rectangles of a picture to a window by plain Xlib calls, with no frame buffer
 * between. create() accepts just those windows whose pixel layout equals the picture's, so put()
 * never converts colours; on nullptr the caller must draw another way. The handles found at
 * creation serve every later put().
 */
#include "platform/sdl/x11_picture.h"

#include <X11/Xutil.h>

#include <bit>

#include "platform/sdl/x11_window.h"

namespace plat::sdl {

// Only the GC is made and freed here; the display must stay open until the destructor has run.
struct X11Picture::Handles {
  Display* display;
  Window window;
  GC gc;
  Visual* visual;
};

std::unique_ptr<X11Picture> X11Picture::create(SDL_Window* window) {
  XWindow x(window);
  if (!x) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x.display, x.window, &attributes)) return nullptr;
  const Visual* v = attributes.visual;
  // A direct-colour visual (Xvfb's) takes the same words as SDL writes them.
  const bool colour = v != nullptr && (v->c_class == TrueColor || v->c_class == DirectColor);
  if (attributes.depth != 24 || !colour || v->red_mask != 0xFF0000 || v->green_mask != 0x00FF00 ||
      v->blue_mask != 0x0000FF) {
    return nullptr;
  }
  GC gc = XCreateGC(x.display, x.window, 0, nullptr);
  if (gc == nullptr) return nullptr;
  return std::unique_ptr<X11Picture>(new X11Picture(
      std::make_unique<Handles>(Handles{x.display, x.window, gc, attributes.visual})));
}

X11Picture::X11Picture(std::unique_ptr<Handles> handles) : x_(std::move(handles)) {}

X11Picture::~X11Picture() {
  XFreeGC(x_->display, x_->gc);
}

void X11Picture::put(const Surface& picture, std::span<const Rect> parts) {
  if (picture.empty() || parts.empty()) return;
  // The image lives on the stack and borrows the picture's pixels, so XDestroyImage, which would
  // free them, must not be called on it.
  XImage image{};
  image.width = picture.width();
  image.height = picture.height();
  image.format = ZPixmap;
  // The words as they lie in memory; Xlib turns them round for a server of the other order.
  image.data = const_cast<char*>(reinterpret_cast<const char*>(picture.pixels().data()));
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = picture.width() * 4;
  image.bits_per_pixel = 32;
  image.red_mask = x_->visual->red_mask;
  image.green_mask = x_->visual->green_mask;
  image.blue_mask = x_->visual->blue_mask;
  // Fills in the image's function pointers, which XPutImage may need; it fails on inconsistent
  // fields.
  if (!XInitImage(&image)) return;
  const Rect bounds{0, 0, picture.width(), picture.height()};
  for (const Rect& part : parts) {
    // In a 100 by 80 picture, a part at 90,70 sized 20 by 20 shrinks to 10 by 10.
    Rect r = part.intersect(bounds);
    if (r.empty()) continue;
    XPutImage(x_->display, x_->window, x_->gc, &image, r.x, r.y, r.x, r.y, unsigned(r.w),
              unsigned(r.h));
  }
  XFlush(x_->display);
}

}  // namespace plat::sdl
