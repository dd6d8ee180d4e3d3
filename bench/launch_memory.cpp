// A launch and the memory of the window, each in a fresh process (forked before anything of
// SDL starts), beside its floor in the same run:
//  - launch to the first interactive frame of the title screen, and of a battle (level 10), in
//    a 1280 x 720 window: the window opened, the start-up checks, Boot's managers started, the
//    scene loaded and its first frame drawn and presented; against a bare SDL window opened and
//    presented once. Each step's mean is printed too (window_ms is the bare window's part);
//  - the resident memory of the dense battle (bench/dense_battle.h) drawn in a window for 30
//    frames (from the atlas, and the reference way), against a bare SDL window of the same size
//    cleared and presented 30 times.
// Needs a display (run under xvfb-run); without one it says so and skips.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/dense_battle.h"
#include "bench/run_then_clean.h"
#include "core/config/startup_check.h"
#include "core/the_data_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless/headless_audio.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `work` in a child process and returns the figures it reports (the first negative: it
// failed).
template <class Figures>
Figures InChildOf(const std::function<Figures()>& work, Figures failed) {
  int fd[2];
  if (::pipe(fd) != 0) return failed;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fd[0]);
    Figures v = work();
    if (::write(fd[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) ::_exit(2);
    ::_exit(0);  // no destructors: the parent only wants the figures
  }
  ::close(fd[1]);
  Figures v = failed;
  if (pid < 0 || ::read(fd[0], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) v = failed;
  ::close(fd[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return v;
}

double InChild(const std::function<double()>& work) { return InChildOf<double>(work, -1); }

// A launch, milliseconds: the whole, and its steps one after the other.
struct Laps {
  double total = -1, window = 0, boot = 0, bootFrame = 0, scene = 0, sceneFrame = 0;
};

double ResidentMiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

eng::WindowOptions Window(int w, int h) {
  eng::WindowOptions opt;
  opt.width = w;
  opt.height = h;
  opt.vsync = false;
  return opt;
}

// A loaded shared X server now and then turns a new connection away: try again.
std::unique_ptr<eng::SdlBackend> OpenWindow(int w, int h) {
  std::string error;
  for (int attempt = 0; attempt < 5; ++attempt)
    if (auto window = eng::SdlBackend::Open(Window(w, h), error)) return window;
  return nullptr;
}

std::string g_dataDir;

// The launch as main() does it, up to the first presented frame of `scene`.
Laps LaunchMs(const char* scene) {
  Laps laps;
  auto t0 = Clock::now(), last = t0;
  auto lap = [&](double& into) {
    auto now = Clock::now();
    into = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
  };
  auto window = OpenWindow(1280, 720);
  if (!window) return laps;
  lap(laps.window);
  eng::EngineConfig cfg;
  cfg.assetsRoot = KEL_TEST_ASSETS;
  cfg.dataDir = g_dataDir;
  cfg.seed = 1;
  cfg.screenWidth = 1280;
  cfg.screenHeight = 720;
  auto engine = std::make_unique<eng::Engine>(cfg, window.get());
  eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
  if (!CheckStartupConfiguration().empty()) return laps;
  engine->LoadSceneNow("Boot");
  lap(laps.boot);  // the checks, Boot's templates and their managers placed
  engine->Run(1);
  lap(laps.bootFrame);
  if (std::string(scene) == "Gameplay") TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 9;
  engine->LoadSceneNow(scene);
  lap(laps.scene);
  engine->Run(1);
  lap(laps.sceneFrame);
  if (eng::SceneManager::ActiveSceneName() != scene) return laps;
  laps.total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  return laps;
}

double BareWindowFirstPresentMs() {
  auto t0 = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return -1;
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) return -1;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Each step's mean is printed beside the whole, so the cost can be told from the floor.
void Launch(benchmark::State& state, const std::function<Laps()>& child) {
  double sum = 0, worst = 0;
  Laps steps;
  steps.total = 0;
  for (auto _ : state) {
    Laps l = InChildOf<Laps>(child, Laps{});
    if (l.total < 0) { state.SkipWithError("the launch failed"); return; }
    state.SetIterationTime(l.total / 1000);
    sum += l.total;
    worst = std::max(worst, l.total);
    steps.window += l.window;
    steps.boot += l.boot;
    steps.bootFrame += l.bootFrame;
    steps.scene += l.scene;
    steps.sceneFrame += l.sceneFrame;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["mean_ms"] = sum / n;
  state.counters["worst_ms"] = worst;
  if (steps.window > 0) {
    state.counters["window_ms"] = steps.window / n;
    state.counters["boot_ms"] = steps.boot / n;
    state.counters["boot_frame_ms"] = steps.bootFrame / n;
    state.counters["scene_ms"] = steps.scene / n;
    state.counters["first_frame_ms"] = steps.sceneFrame / n;
  }
}

void BM_Launch_BareSdlWindow(benchmark::State& state) {
  Launch(state, [] {
    Laps l;
    l.total = BareWindowFirstPresentMs();
    return l;
  });
}
void BM_Launch_ToTitleScreen(benchmark::State& state) { Launch(state, [] { return LaunchMs("Menu"); }); }
void BM_Launch_ToBattle(benchmark::State& state) { Launch(state, [] { return LaunchMs("Gameplay"); }); }

double g_bareMiB[2] = {0, 0};

void BM_Memory_BareSdlWindow(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  double mib = 0;
  for (auto _ : state)
    mib = InChild([&] {
      SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      SDL_Window* win = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
      SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      if (!r) return -1.0;
      for (int i = 0; i < 30; ++i) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
      }
      return ResidentMiB();
    });
  if (mib < 0) { state.SkipWithError("no window"); return; }
  g_bareMiB[w == 1920] = mib;
  state.counters["rss_MiB"] = mib;
}

// Args: the window's size, and 1 to draw the reference way (every sprite from its own picture,
// as before the atlas).
void BM_Memory_DenseBattleInWindow(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool reference = state.range(2) != 0;
  double mib = 0;
  for (auto _ : state)
    mib = InChild([&] {
      auto window = OpenWindow(w, h);
      if (!window) return -1.0;
      window->SetReferenceDrawing(reference);
      bench::DenseBattle b;
      if (!b.ok) return -1.0;
      for (int i = 0; i < 30; ++i) {
        b.h->Step(1);
        window->Present(b.h->engine());
      }
      return ResidentMiB();
    });
  if (mib < 0) { state.SkipWithError("the dense battle did not draw"); return; }
  state.counters["rss_MiB"] = mib;
  if (g_bareMiB[w == 1920] > 0) {
    state.counters["floor_bare_MiB"] = g_bareMiB[w == 1920];
    state.counters["x_bare"] = mib / g_bareMiB[w == 1920];
  }
}

}  // namespace

BENCHMARK(BM_Launch_BareSdlWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Launch_ToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Launch_ToBattle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Memory_BareSdlWindow)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Memory_DenseBattleInWindow)
    ->Args({1920, 1080, 0})->Args({1280, 720, 0})->Args({1920, 1080, 1})->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  char dir[] = "/tmp/kel-bench-launch-XXXXXX";
  if (!::mkdtemp(dir)) return 1;
  g_dataDir = dir;
  double probe = InChild([] {
    std::string error;
    auto w = eng::SdlBackend::Open(Window(320, 180), error);
    if (!w) std::printf("bench_launch_memory: skipped, the window needs a display: %s\n", error.c_str());
    return w ? 1.0 : -1.0;
  });
  return bench::RunThenRemove(argc, argv, probe >= 0, g_dataDir);
}
