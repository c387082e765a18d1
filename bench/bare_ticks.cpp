// The yardstick for a tick of play: a bare SDL2 window of the main window's size that wakes
// ten times a second and puts a box the size of the score box on the screen anew.
//   bare_ticks    prints "shown" once the window is on the screen; Escape or its close box
//                 ends it
#include <SDL.h>

#include <cstdio>

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_ticks: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare SDL2 ticks", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 792, 545, SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "bare_ticks: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 212, 208, 200));
  SDL_UpdateWindowSurface(window);
  std::printf("shown\n");
  std::fflush(stdout);

  SDL_Rect box{681, 137, 71, 183};
  Uint64 next = SDL_GetTicks64() + 100;
  for (Uint8 shade = 0;; ++shade) {
    SDL_Event e;
    Sint64 left = Sint64(next) - Sint64(SDL_GetTicks64());
    if (left > 0 && SDL_WaitEventTimeout(&e, int(left))) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) break;
      continue;
    }
    next += 100;
    SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, shade, shade, shade));
    SDL_UpdateWindowSurfaceRects(window, &box, 1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
