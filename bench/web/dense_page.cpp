// The dense battle (bench/dense_battle.h) drawn by the game's own renderer into a browser
// page's canvas, for bench/web/page_speed.js: at each of the page's animation frames one frame
// of play (the crowd, the volleys and the effects kept as dense as they started) and its
// picture. A program of its own beside the game's page, made of the same engine and assets, so
// the player's page carries none of it.
//   --floor   the same canvas only cleared and presented: the least a frame can cost here
// It says "in play" once the battle stands and its first picture is drawn; window.kelDense
// holds what a measurement checks: the frames drawn, those whose battle was out of play (or
// held fewer than nine in ten of its enemies), the enemies and projectiles after the last, and
// the milliseconds all frames spent in play and in handing their pictures to WebGL.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/battle_state.h"
#include "bench/dense_battle.h"
#include "platform/sdl/sdl_backend.h"

// What the page reads of the measurement (dense_library.js).
extern "C" void kel_dense_publish(double frames, double outOfPlay, int enemies, int projectiles, double playMs, double drawMs);

namespace {

constexpr int kEnemies = 300, kTowers = 40, kProjectiles = 200;

struct Dense {
  std::unique_ptr<bench::DenseBattle> battle;
  std::unique_ptr<eng::SdlBackend> window;
  long long frames = 0, outOfPlay = 0;
  double playMs = 0, drawMs = 0;  // the page's own work in all its frames so far
};

struct Floor {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  long long frames = 0;
};

void Said(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void DenseFrame(void* arg) {
  auto* d = static_cast<Dense*>(arg);
  d->window->PumpEvents();  // a resized canvas is followed
  const double t0 = emscripten_get_now();
  d->battle->KeepDense();
  const double t1 = emscripten_get_now();
  d->window->Present(d->battle->h->engine());
  d->playMs += t1 - t0;
  d->drawMs += emscripten_get_now() - t1;
  ++d->frames;
  d->outOfPlay += !bench::BattleInPlay(kEnemies - kEnemies / 10);
  kel_dense_publish(static_cast<double>(d->frames), static_cast<double>(d->outOfPlay), bench::EnemiesAlive(), d->battle->InFlight(),
                    d->playMs, d->drawMs);
  if (d->frames == 1) Said("in play");
}

void FloorFrame(void* arg) {
  auto* f = static_cast<Floor*>(arg);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(f->renderer, 0, 0, 0, 255);
  SDL_RenderClear(f->renderer);
  SDL_RenderPresent(f->renderer);
  kel_dense_publish(static_cast<double>(++f->frames), 0, 0, 0, 0, 0);
  if (f->frames == 1) Said("in play");
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "dense page: %s\n", why.c_str());
  Said("failed");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool floor = argc > 1 && std::string(argv[1]) == "--floor";
  if (floor) {
    // As the game's window asks for its renderer, nothing drawn but the clear.
    auto* f = new Floor;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(SDL_GetError());
    f->window = SDL_CreateWindow("floor", 0, 0, 1, 1, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    f->renderer = f->window ? SDL_CreateRenderer(f->window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!f->renderer) return Fail(std::string("no renderer: ") + SDL_GetError());
    emscripten_set_main_loop_arg(FloorFrame, f, 0, 1);
    return 0;
  }
  auto* d = new Dense;  // lives as long as the page
  d->battle = std::make_unique<bench::DenseBattle>(kEnemies, kTowers, kProjectiles);
  if (!d->battle->ok) return Fail("the dense battle did not set up");
  eng::WindowOptions opt;
  // The page's style sizes the canvas, as for the game's page: ask for no size of its own.
  opt.width = opt.height = 1;
  std::string error;
  d->window = eng::SdlBackend::Open(opt, error);
  if (!d->window) return Fail(error);
  emscripten_set_main_loop_arg(DenseFrame, d, 0, 1);
  return 0;
}
