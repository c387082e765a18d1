// The yardstick for the game's figures: a bare SDL2 window of the main window's size, shown
// and then waiting for events, with nothing else in the process.
//   bare_window [ticks]   prints "shown" once the window is on the screen; Escape or its
//                         close box ends it. With "ticks", it wakes ten times a second and
//                         puts a box the size of the score box on the screen anew, as a
//                         tick of play does.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool ticks = argc > 1 && std::strcmp(argv[1], "ticks") == 0;
  // The window surface straight on X, as the game has it (not through OpenGL).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window =
      SDL_CreateWindow(ticks ? "bare SDL2 ticks" : "bare SDL2", SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, 792, 545, SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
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
    bool got = !ticks ? SDL_WaitEvent(&e) == 1 : left > 0 && SDL_WaitEventTimeout(&e, int(left));
    if (got) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) break;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        SDL_UpdateWindowSurface(window);
      }
      continue;
    }
    if (!ticks) break;  // the wait failed
    next += 100;
    SDL_FillRect(screen, &box, SDL_MapRGB(screen->format, shade, shade, shade));
    SDL_UpdateWindowSurfaceRects(window, &box, 1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
