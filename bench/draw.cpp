// Drawing the dense battle (bench/dense_battle.h) through the real renderer, in a window of
// 1920 x 1080 and of 1280 x 720, beside its floors measured in the same run on the same size
// of window: a bare clear and present; the frame's finished pixels as one copy; and an ideal
// replay of the frame from one texture: the very triangles it drew, blended where it blended,
// in one call for each run drawn alike. Every drawing benchmark but one plays the battle on between
// frames (enemies walk, towers fire, effects come and go; the crowd, the volleys and the
// effects kept as dense as they started), and times only the frame's picture and its drawing:
// - Batched: the game's way, from the atlas pages in batches, the picture's still commands
//   (the map and what stands idle on it clear of everything that moves beneath it: see
//   still_commands) kept in a texture while they stay the same (platform/sdl/still_layer.h);
// - BatchedNoStill: the same, every frame painted whole;
// - Reference: every sprite a copy of its own picture, in the picture's order (the drawing
//   before atlases);
// - UnchangedFrame: the game's way on a frame that does not move at all, which the still
//   layer holds whole: the floor of what keeping buys, not a frame of play;
// - TheReplayedFrame: BatchedNoStill on the one frame the ideal replay replays, drawn over and
//   over (the battle held still): the two side by side, triangle for triangle. The battle in
//   play draws other frames, each as dense as its quad_screens says: its x_ideal compares
//   those with the replayed one.
// The CPU column is the whole process's (the renderer's threads too): on a loaded machine it
// tells the frame's work from the wait for a core.
// Each prints the draw calls and texture switches of its frame, the commands the still layer
// held and whether it was painted anew in the last frame, and its time against the floors.
// The draw list of the same frame is timed alone. Level30InPlay_Frame is the game's own frame
// (play and picture) in level 30 as it is played, its waves called as they come: the frame
// rate of a real level beside the dense upper bound. Before the benchmarks, and after them for
// the dense battle, the screens each frame paints are printed by what paints them. `--just-built` draws the battle with every
// tower just built, its range circle showing (the frame the earlier figures were taken on).
// Needs a display (run under xvfb-run); without one it says so and skips.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/dense_battle.h"
#include "bench/in_play.h"
#include "battle/the_level.h"
#include "core/the_data_manager.h"
#include "platform/draw/draw_batches.h"
#include "platform/draw/picture.h"
#include "platform/log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"

namespace {

bool g_justBuilt = false;

bench::DenseBattle& Battle() {
  static bench::DenseBattle b(300, 40, 200, g_justBuilt);
  return b;
}

using Size = std::pair<int, int>;
std::map<Size, double> g_bareUs, g_copyUs, g_idealUs;  // the floors, per window size

eng::WindowOptions Window(int w, int h) {
  eng::WindowOptions opt;
  opt.width = w;
  opt.height = h;
  opt.vsync = false;
  return opt;
}

// A loaded shared X server now and then turns a new connection away: try again.
std::unique_ptr<eng::SdlBackend> OpenWindow(int w, int h, std::string& error) {
  for (int attempt = 0; attempt < 5; ++attempt)
    if (auto window = eng::SdlBackend::Open(Window(w, h), error)) return window;
  return nullptr;
}

double MicrosPerIteration(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
         static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

struct BareWindow {
  SDL_Window* w = nullptr;
  SDL_Renderer* r = nullptr;
  BareWindow(int width, int height) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    w = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  }
  ~BareWindow() {
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Where a frame's painted area comes from: each command's screen area (a sprite cut to
// its trim, as the renderer draws it; clipped to the screen), summed by what it draws (a
// sprite's first folder: Maps, Enemies, Towers, Effects...; flat fills, lines, text and radial
// fills apart), in screens; and of a folder's sprites, how much is drawn one texel to a pixel
// on the pixel grid (which may sample the nearest texel), at its own size off the grid,
// scaled, or turned (which need filtering). Printed once, beside the benchmarks: no drawing is
// timed.
void PrintScreensByLayer(const eng::Picture& pic, const char* title) {
  struct Sum {
    double all = 0, grid = 0, offGrid = 0, scaled = 0, turned = 0;
    int commands = 0;
  };
  std::map<std::string, Sum> by;
  Sum total;
  const double screen = static_cast<double>(pic.width) * pic.height;
  for (const eng::DrawCommand& c : pic.commands) {
    using Kind = eng::DrawCommand::Kind;
    std::string what = c.kind == Kind::Fill ? "(fill)" : c.kind == Kind::Line ? "(line)" : c.kind == Kind::Text ? "(text)" : "";
    if (what.empty() && c.sprite) {
      what = c.sprite->name.substr(0, c.sprite->name.find('/'));
      if (c.kind == Kind::RadialSprite) what += " (radial)";
    }
    eng::Rect r = eng::CommandBounds(c);
    r = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};  // without the pixel it allows for filtering
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.w, static_cast<float>(pic.width)), y1 = std::min(r.y + r.h, static_cast<float>(pic.height));
    const double area = x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * (y1 - y0) / screen : 0.0;
    Sum& s = by[what];
    s.all += area;
    ++s.commands;
    total.all += area;
    ++total.commands;
    if (c.kind != Kind::Sprite || !c.sprite) continue;
    const float sw = static_cast<float>(c.src.w > 0 ? static_cast<int>(c.src.w) : c.sprite->width);
    const float sh = static_cast<float>(c.src.w > 0 ? static_cast<int>(c.src.h) : c.sprite->height);
    auto whole = [](float v) { return std::abs(v - std::round(v)) <= 1e-3f; };
    const bool own = std::abs(c.size.x - sw) <= 1e-3f && std::abs(c.size.y - sh) <= 1e-3f;
    if (c.rotation != 0) s.turned += area;
    else if (!own) s.scaled += area;
    else if (whole(c.center.x - c.size.x / 2) && whole(c.center.y - c.size.y / 2)) s.grid += area;
    else s.offGrid += area;
  }
  std::printf("%s at %dx%d: screens painted, by what is drawn (sprites: on the pixel grid / own size off the\n"
              "grid / scaled / turned):\n",
              title, pic.width, pic.height);
  for (const auto& [what, s] : by) {
    std::printf("  %-22s %6.3f in %4d commands", what.c_str(), s.all, s.commands);
    if (s.grid + s.offGrid + s.scaled + s.turned > 0)
      std::printf("   (%.3f / %.3f / %.3f / %.3f)", s.grid, s.offGrid, s.scaled, s.turned);
    std::printf("\n");
  }
  std::printf("  %-22s %6.3f in %4d commands\n", "all", total.all, total.commands);
}

void BM_DenseBattle_DrawList(benchmark::State& state) {
  bench::DenseBattle& b = Battle();
  if (!b.ok) { state.SkipWithError("the dense battle did not set up"); return; }
  eng::Picture pic;
  bench::PlayCheck play(b.enemyTarget);
  for (auto _ : state) {
    eng::BuildPicture(b.h->engine(), pic);
    benchmark::DoNotOptimize(pic.commands.data());
    play.Frame();
  }
  state.counters["commands"] = static_cast<double>(pic.commands.size());
  play.Finish(state, b.projectileTarget);
}

void BM_BareClearPresent(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  BareWindow win(w, h);
  if (!win.r) { state.SkipWithError("no window"); return; }
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(win.r, 0, 0, 0, 255);
    SDL_RenderClear(win.r);
    SDL_RenderPresent(win.r);
  }
  g_bareUs[{w, h}] = MicrosPerIteration(state, t0);
}

// The dense battle's frame as the renderer drew it, saved and loaded into a bare window of the
// same size; the triangles it drew; and the screens' worth of area its batched quads covered.
struct FramePicture {
  std::unique_ptr<BareWindow> win;
  SDL_Texture* frame = nullptr;
  std::vector<eng::TriangleRun> triangles;
  double quadScreens = 0;
  FramePicture(int w, int h, bool withAlpha, std::string& error) {
    bench::DenseBattle& b = Battle();
    if (!b.ok) { error = "the dense battle did not set up"; return; }
    std::string shot = "/tmp/kel-bench-draw-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    {
      auto window = OpenWindow(w, h, error);
      if (!window) return;
      window->SetKeepStill(false);  // every triangle of the frame drawn in it
      window->SetRecordTriangles(true);
      window->Present(b.h->engine());
      window->RequestScreenshot(shot);
      window->Present(b.h->engine());
      quadScreens = window->lastFrameCounts().quadPixels / (static_cast<double>(w) * h);
      triangles = window->lastFrameTriangles();
    }
    win = std::make_unique<BareWindow>(w, h);  // after the game's window has closed
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* s = win->r ? IMG_Load(shot.c_str()) : nullptr;
    std::remove(shot.c_str());
    if (s && withAlpha) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = rgba;
    }
    frame = s ? SDL_CreateTextureFromSurface(win->r, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!frame) { error = "the frame's picture did not load"; return; }
    SDL_SetTextureBlendMode(frame, withAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  ~FramePicture() {
    if (frame) SDL_DestroyTexture(frame);
    IMG_Quit();
  }
};

// The pixels the renderer draws for the dense battle, as one picture copied once a frame: what
// showing the finished frame costs, however it was drawn.
void BM_FrameAsOneCopy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::string error;
  FramePicture pic(w, h, false, error);
  if (!pic.frame) { state.SkipWithError(error.c_str()); return; }
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(pic.win->r, 0, 0, 0, 255);
    SDL_RenderClear(pic.win->r);
    SDL_RenderCopy(pic.win->r, pic.frame, nullptr, nullptr);
    SDL_RenderPresent(pic.win->r);
  }
  g_copyUs[{w, h}] = MicrosPerIteration(state, t0);
}

// The ideal replay of the dense frame: the very triangles the renderer drew, at their places,
// drawn from one texture (the frame's own picture, each corner sampling what lies under it),
// blended where the frame blended, one call for each run of triangles drawn alike. Its pixels
// are not the frame's, but its work is: the same area blended, the same triangles set up,
// without the atlas pages, the sorting, the switches and the building of the batches. A
// frame whose sprites overlap this much cannot be cheaper on a renderer that blends every
// pixel it covers, however few its draw calls.
void BM_IdealReplaySameTriangles(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::string error;
  FramePicture pic(w, h, true, error);
  if (!pic.frame) { state.SkipWithError(error.c_str()); return; }
  struct Run {
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> verts;
  };
  std::vector<Run> runs;
  size_t triangles = 0;
  double area = 0;
  for (const eng::TriangleRun& t : pic.triangles) {
    Run run{t.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, {}};
    // Each corner samples the picture where it lies (SDL refuses coordinates outside the
    // texture: a sprite partly off the screen samples the picture's edge).
    for (const eng::Vec2& p : t.corners)
      run.verts.push_back({{p.x, p.y},
                           {255, 255, 255, 255},
                           {std::clamp(p.x / static_cast<float>(w), 0.0f, 1.0f), std::clamp(p.y / static_cast<float>(h), 0.0f, 1.0f)}});
    for (size_t i = 0; i + 2 < t.corners.size(); i += 3) {
      const eng::Vec2 &a = t.corners[i], &b = t.corners[i + 1], &c = t.corners[i + 2];
      area += 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    triangles += t.corners.size() / 3;
    runs.push_back(std::move(run));
  }
  bool drawn = true;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(pic.win->r, 0, 0, 0, 255);
    SDL_RenderClear(pic.win->r);
    for (const Run& run : runs) {
      SDL_SetTextureBlendMode(pic.frame, run.blend);
      drawn = SDL_RenderGeometry(pic.win->r, pic.frame, run.verts.data(), static_cast<int>(run.verts.size()), nullptr, 0) == 0 && drawn;
    }
    SDL_RenderPresent(pic.win->r);
  }
  if (!drawn) { state.SkipWithError((std::string("the replay was refused: ") + SDL_GetError()).c_str()); return; }
  g_idealUs[{w, h}] = MicrosPerIteration(state, t0);
  state.counters["draw_calls"] = static_cast<double>(runs.size());
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["screens_covered"] = area / (static_cast<double>(w) * h);
  state.counters["quad_screens"] = pic.quadScreens;
}

// Level 30 as the game plays it in its own window: its waves called as they come (Space every
// half second of game time), no tower built, the hearts kept up; each iteration one frame of
// play (a fixed 1/60 s) and its picture drawn, both timed, as the game's frame rate counts
// them. Checked in play, enemies on the roads, for every timed iteration.
void BM_Level30InPlay_Frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  eng::Harness game(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
  if (!game.OpenScene("Boot")) { state.SkipWithError("Boot did not open"); return; }
  game.StepSeconds(0.3);
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 29;
  if (!game.OpenScene("Gameplay") || !TheLevel::Instance.get()) { state.SkipWithError("level 30 did not open"); return; }
  TheLevel::Instance->iCurrentHeart = 1 << 29;  // those getting through cost hearts, never the battle
  for (int i = 0; i < 60 && !bench::BattleInPlay(); ++i) {
    game.PressKey(' ');
    game.StepSeconds(0.5);
  }
  std::string error;
  auto window = OpenWindow(w, h, error);
  if (!window) { state.SkipWithError(error.c_str()); return; }
  window->Present(game.engine());  // pages, pictures and text lines load once
  bench::PlayCheck play(1);
  long long frame = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (++frame % 30 == 0) game.PressKey(' ');  // the key and the frame that hears it
    else game.Step(1);
    play.Frame();
    window->Present(game.engine());
  }
  const double us = MicrosPerIteration(state, t0);
  eng::SdlBackend::FrameCounts c = window->lastFrameCounts();
  state.counters["commands"] = c.commands;
  state.counters["quad_screens"] = c.quadPixels / (static_cast<double>(w) * h);
  state.counters["still_commands"] = c.stillCommands;
  play.Finish(state);
  state.counters["frame_ms"] = us / 1000;
  state.counters["fps"] = 1e6 / us;
}

enum class Way { Batched, BatchedNoStill, Reference };

void DrawDenseBattle(benchmark::State& state, Way way, bool moving) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  bench::DenseBattle& b = Battle();
  if (!b.ok) { state.SkipWithError("the dense battle did not set up"); return; }
  std::string error;
  auto window = OpenWindow(w, h, error);
  if (!window) { state.SkipWithError(error.c_str()); return; }
  window->SetReferenceDrawing(way == Way::Reference);
  window->SetKeepStill(way == Way::Batched);
  window->Present(b.h->engine());  // pages, pictures and text lines load once
  double playUs = 0;
  int painted = 0;
  bench::PlayCheck play(b.enemyTarget);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (moving) {
      auto p0 = std::chrono::steady_clock::now();
      b.KeepDense();
      play.Frame();
      playUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - p0).count();
    } else {
      play.Frame();
    }
    window->Present(b.h->engine());
    painted += window->lastFrameCounts().stillPainted;
  }
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  double us = MicrosPerIteration(state, t0) - playUs / iterations;
  eng::SdlBackend::FrameCounts c = window->lastFrameCounts();
  state.counters["commands"] = c.commands;
  state.counters["sprites"] = c.sprites;
  state.counters["draw_calls"] = c.drawCalls;
  state.counters["texture_switches"] = c.textureSwitches;
  state.counters["still_commands"] = c.stillCommands;
  // The quads' area in screens: each is blended over what lies beneath, so no drawing of this
  // frame can be cheaper than that many screens' worth of blending.
  state.counters["quad_screens"] = c.quadPixels / (static_cast<double>(w) * h);
  state.counters["still_repainted_per_frame"] = painted / iterations;
  play.Finish(state, b.projectileTarget);
  state.counters["frame_ms"] = us / 1000;
  if (moving) state.counters["play_ms_untimed"] = playUs / iterations / 1000;
  if (g_bareUs.contains({w, h})) state.counters["floor_bare_ms"] = g_bareUs[{w, h}] / 1000;
  if (g_copyUs.contains({w, h})) {
    state.counters["floor_one_copy_ms"] = g_copyUs[{w, h}] / 1000;
    state.counters["x_one_copy"] = us / g_copyUs[{w, h}];
  }
  if (g_idealUs.contains({w, h})) {
    state.counters["floor_ideal_ms"] = g_idealUs[{w, h}] / 1000;
    state.counters["x_ideal"] = us / g_idealUs[{w, h}];
  }
}

void BM_DenseBattle_Draw_Batched(benchmark::State& state) { DrawDenseBattle(state, Way::Batched, true); }
void BM_DenseBattle_Draw_BatchedNoStill(benchmark::State& state) { DrawDenseBattle(state, Way::BatchedNoStill, true); }
void BM_DenseBattle_Draw_Reference(benchmark::State& state) { DrawDenseBattle(state, Way::Reference, true); }
void BM_DenseBattle_Draw_UnchangedFrame(benchmark::State& state) { DrawDenseBattle(state, Way::Batched, false); }
void BM_DenseBattle_Draw_TheReplayedFrame(benchmark::State& state) { DrawDenseBattle(state, Way::BatchedNoStill, false); }

}  // namespace

// First, while no other battle is set up: its harness is its own.
BENCHMARK(BM_Level30InPlay_Frame)->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DenseBattle_DrawList)->Unit(benchmark::kMicrosecond);
// The floors first: the drawing benchmarks print their time against them.
BENCHMARK(BM_BareClearPresent)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FrameAsOneCopy)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_IdealReplaySameTriangles)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();
// Before anything plays the battle on: the frame the floors were taken of.
BENCHMARK(BM_DenseBattle_Draw_TheReplayedFrame)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DenseBattle_Draw_Batched)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DenseBattle_Draw_BatchedNoStill)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DenseBattle_Draw_Reference)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DenseBattle_Draw_UnchangedFrame)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--just-built") {
      g_justBuilt = true;
      for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
      --argc;
      break;
    }
  {
    std::string error;
    auto probe = eng::SdlBackend::Open(Window(640, 360), error);
    if (!probe) {
      std::printf("bench_draw: skipped, the real renderer needs a display: %s\n", error.c_str());
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  {
    // The picture's size is the window's: the breakdown at the size the benchmarks draw.
    std::string error;
    auto window = OpenWindow(1920, 1080, error);
    if (window) {
      eng::Picture pic;
      {
        // Level 30 in play, its waves called as they come (Space, twice a second), no tower
        // built: what the frame of the game's own window paints there.
        eng::Harness h(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
        if (h.OpenScene("Boot")) {
          h.StepSeconds(0.3);
          TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 29;
          if (h.OpenScene("Gameplay")) {
            for (int i = 0; i < 40; ++i) {
              h.PressKey(' ');
              h.StepSeconds(0.5);
            }
            eng::BuildPicture(h.engine(), pic);
            PrintScreensByLayer(pic, "Level 30 in play");
          }
        }
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  // After the benchmarks: level 30's own harness comes and goes before the dense battle's.
  if (bench::DenseBattle& b = Battle(); b.ok) {
    eng::Picture pic;
    eng::BuildPicture(b.h->engine(), pic);
    PrintScreensByLayer(pic, "The dense battle");
  }
  benchmark::Shutdown();
  return 0;
}
