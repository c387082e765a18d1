// The pictures the program carries, decoded into surfaces.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "assets/embedded.h"
#include "platform/surface.h"

namespace plat {

Surface loadPicture(std::string_view name) {
  assets::Blob blob = assets::find(std::string(name) + ".png");
  if (blob.size == 0) return {};
  return decodePicture(blob.data, blob.size);
}

Surface decodePicture(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (rw == nullptr) return {};
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (decoded == nullptr) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (argb == nullptr) return {};

  Surface out(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height(); ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                     std::size_t(y) * argb->pitch);
    for (int x = 0; x < out.width(); ++x) {
      // The surfaces have no transparency: a hole in a picture is black.
      Pixel p = in[x];
      out.set(x, y, (p >> 24) == 0 ? kBlack : (p & 0x00FFFFFF));
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace plat
