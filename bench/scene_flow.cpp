// From launch to the interactive title screen, in a real window: the window opened, the
// start-up checks, Boot's managers started on their first frame, the title screen loaded and
// its first frame drawn and presented; every template read from disk again each time (as a
// launch finds them). Beside it the floor: a bare SDL window opened and presented once.
// Then a scene change's own cost (curtain, load, popups closed: every frame of the change,
// drawn in the window) beside the 0.56 s of real-time waits the change holds the curtain for;
// the frames of the change step a fixed 1/60 s and do not wait, so only the work is measured.
// Needs a display (run under xvfb-run); without one it says so and skips.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/config/startup_check.h"
#include "core/scene_requests.h"
#include "platform/anim/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "screens/loading.h"
#include "screens/my_scene_manager.h"

namespace {

std::string g_dataDir;

eng::WindowOptions Window() {
  eng::WindowOptions opt;
  opt.width = 1280;
  opt.height = 720;
  opt.vsync = false;
  return opt;
}

// The window's frames with a fixed step: the clock of a change without its waits.
class FixedStepWindow : public eng::Backend {
 public:
  explicit FixedStepWindow(eng::SdlBackend& w) : w_(w) {}
  bool PumpEvents() override { return w_.PumpEvents(); }
  double NextFrameDelta() override { return 1.0 / 60; }
  void Present(eng::Engine& e) override { w_.Present(e); }
  void OpenURL(const std::string&) override {}
  const char* Name() const override { return "fixed-step window"; }

 private:
  eng::SdlBackend& w_;
};

enum class Clock { Window, FixedStepWindow, Headless };

struct Game {
  std::unique_ptr<eng::SdlBackend> window;
  std::unique_ptr<eng::Backend> fixed;
  std::unique_ptr<eng::Engine> engine;

  // The launch, as main() does it, up to the title screen's first presented frame.
  bool Launch(Clock clock) {
    std::string error;
    if (clock == Clock::Headless) {
      fixed = std::make_unique<eng::HeadlessBackend>();
    } else {
      window = eng::SdlBackend::Open(Window(), error);
      if (!window) return false;
      // Closing the last window of an earlier run queues a quit request; it is not this run's.
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      fixed = std::make_unique<FixedStepWindow>(*window);
    }
    eng::EngineConfig cfg;
    cfg.assetsRoot = KEL_TEST_ASSETS;
    cfg.dataDir = g_dataDir;
    cfg.seed = 1;
    cfg.screenWidth = 1280;
    cfg.screenHeight = 720;
    engine = std::make_unique<eng::Engine>(cfg, clock == Clock::Window ? static_cast<eng::Backend*>(window.get()) : fixed.get());
    eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
    if (!CheckStartupConfiguration().empty()) return false;
    for (const char* s : {"Scenes/Boot", "Scenes/Menu"})
      if (!eng::Resources::LoadTemplate(s)) return false;
    engine->LoadSceneNow("Boot");
    engine->Run(1);
    engine->LoadSceneNow("Menu");
    engine->Run(1);
    return eng::SceneManager::ActiveSceneName() == "Menu";
  }
  void Close() {
    engine.reset();
    fixed.reset();
    window.reset();
    eng::Resources::ClearCache();
    eng::Localization::Reset();
  }
};

void BM_LaunchToTitleScreen(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    if (!g.Launch(Clock::Window)) {
      state.SkipWithError("the title screen did not open");
      break;
    }
    state.PauseTiming();
    g.Close();
    state.ResumeTiming();
  }
}

// The floor: a bare SDL window and renderer, cleared and presented once.
void BM_BareSdlWindowFirstPresent(benchmark::State& state) {
  for (auto _ : state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    state.PauseTiming();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    state.ResumeTiming();
  }
}

// One change from the title screen to the closing scene and back per two iterations, from the
// request until the manager records the new scene (the curtain then rises by itself); every
// frame drawn in the window. The longest frame of a change is the one that loads the scene.
void SceneChangeOwnCost(benchmark::State& state, Clock clock) {
  Game g;
  if (!g.Launch(clock)) {
    state.SkipWithError("the title screen did not open");
    return;
  }
  g.engine->Run(40);
  SCENE next = SCENE::EndGame;
  long long frames = 0;
  double longest = 0;
  for (auto _ : state) {
    SceneRequests* scenes = SceneRequests::Current.get();
    scenes->LoadScene(next, false);
    while (scenes->CurrentScene() != next) {
      eng::Time::SetTargetFrameRate(-1);  // the screens ask for 60 fps; the step is fixed here
      auto t0 = std::chrono::steady_clock::now();
      g.engine->Run(1);
      longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      ++frames;
    }
    next = next == SCENE::EndGame ? SCENE::Menu : SCENE::EndGame;
  }
  state.counters["frames_per_change"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["load_frame_ms"] = longest * 1000;
  state.counters["curtain_wait_s"] =
      MySceneManager::kCoverSeconds + MySceneManager::kAfterLoadSeconds + MySceneManager::kAfterHideSeconds;
  g.Close();
}

void BM_SceneChangeOwnCost(benchmark::State& state) { SceneChangeOwnCost(state, Clock::FixedStepWindow); }
// The same without drawing: the load, the screens' start-up and the popups' work alone.
void BM_SceneChangeOwnCostHeadless(benchmark::State& state) { SceneChangeOwnCost(state, Clock::Headless); }

}  // namespace

BENCHMARK(BM_BareSdlWindowFirstPresent)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_LaunchToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SceneChangeOwnCost)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_SceneChangeOwnCostHeadless)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  char dir[] = "/tmp/kel-bench-scene-XXXXXX";
  if (!::mkdtemp(dir)) return 1;
  g_dataDir = dir;
  {
    std::string error;
    auto probe = eng::SdlBackend::Open(Window(), error);
    if (!probe) {
      std::printf("bench_scene_flow: skipped, the window needs a display: %s\n", error.c_str());
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
