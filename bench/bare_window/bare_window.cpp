// The floor of a launch from exec: a bare SDL window and renderer, cleared and presented once,
// then "ready" appended to the file named on the command line, as the game says it with
// --signal-file; it stays open until asked to quit (SIGTERM, or the window closed).
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare-sdl-window SIGNAL-FILE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  if (std::FILE* f = std::fopen(argv[1], "a")) {
    std::fputs("ready\n", f);
    std::fclose(f);
  }
  for (SDL_Event e; SDL_WaitEvent(&e);)
    if (e.type == SDL_QUIT) break;
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
