// Drawing a battle-sized frame through the real renderer: 600 world sprites with tint and
// rotation, 60 text labels and 40 user-interface images, against a bare loop of the same SDL
// draw calls (textures and text lines ready, no engine). Needs a display (run under
// xvfb-run); without one it says so and skips.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/draw/renderers.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
const char* kSprites[] = {"UI/coin", "UI/gem", "UI/heart", "UI/star_yellow", "UI/star_blue", "UI/lock"};
constexpr int kSpriteCount = 600, kTextCount = 60, kImageCount = 40;

std::unique_ptr<eng::SdlBackend> g_window;

struct BattleFrame {
  eng::HeadlessBackend clock;
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::Transform*> units;
  explicit BattleFrame(eng::Backend* b) {
    eng::EngineConfig cfg;
    cfg.assetsRoot = KEL_TEST_ASSETS;
    cfg.screenWidth = 1920;
    cfg.screenHeight = 1080;
    engine = std::make_unique<eng::Engine>(cfg, b);
    auto* cam = engine->CreateObject("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<eng::Camera>();
    for (int i = 0; i < kSpriteCount; ++i) {
      auto* go = engine->CreateObject("Unit");
      float x = -8.5f + 17.0f * static_cast<float>(i % 30) / 29.0f, y = -4.5f + 9.0f * static_cast<float>(i / 30) / 19.0f;
      go->transform().localPosition = {x, y, y};
      go->transform().localScale = {0.6f, 0.6f, 1};
      go->transform().localEulerAngles = {0, 0, static_cast<float>(i * 7 % 360)};
      auto* sr = go->AddComponent<eng::SpriteRenderer>();
      sr->sprite = kSprites[i % 6];
      sr->color = {1, 0.6f + 0.4f * static_cast<float>(i % 3) / 2, 0.8f, 0.9f};
      units.push_back(&go->transform());
    }
    auto* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < kImageCount; ++i) {
      auto* go = engine->CreateObject("Image", &canvas->transform());
      go->transform().localPosition = {-900.0f + 45.0f * static_cast<float>(i), 480, 0};
      go->AddComponent<eng::RectTransform>()->sizeDelta = {64, 64};
      go->AddComponent<eng::Image>()->sprite = i % 2 ? "UI/skill_frame" : "UI/board";
    }
    for (int i = 0; i < kTextCount; ++i) {
      auto* go = engine->CreateObject("Label", &canvas->transform());
      go->transform().localPosition = {-800.0f + 160.0f * static_cast<float>(i % 10), -300.0f + 60.0f * static_cast<float>(i / 10), 0};
      go->AddComponent<eng::RectTransform>()->sizeDelta = {150, 50};
      auto* t = go->AddComponent<eng::Text>();
      t->text = std::to_string(100 + i * 37);
      t->fontSize = 32;
      t->outlineWidth = 2;
    }
    engine->Frame(1.0 / 60);
  }
  void Turn() {
    for (auto* t : units) t->localEulerAngles.z += 1.5f;
  }
};

void BM_BuildPicture(benchmark::State& state) {
  BattleFrame f(nullptr);
  eng::Picture pic;
  for (auto _ : state) {
    f.Turn();
    eng::BuildPicture(*f.engine, pic);
    benchmark::DoNotOptimize(pic.commands.data());
  }
  state.counters["commands"] = static_cast<double>(pic.commands.size());
}

void BM_RealRendererFrame(benchmark::State& state) {
  BattleFrame f(g_window.get());
  g_window->Present(*f.engine);  // textures and text lines load once
  for (auto _ : state) {
    f.Turn();
    g_window->Present(*f.engine);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same draw calls straight on SDL, on a window of its own.
void BM_BareSdlLoop(benchmark::State& state) {
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1920, 1080, 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  std::vector<SDL_Texture*> tex;
  for (const char* s : kSprites) tex.push_back(IMG_LoadTexture(r, (std::string(KEL_TEST_ASSETS) + "/Art/" + s + ".png").c_str()));
  SDL_Texture* board = IMG_LoadTexture(r, KEL_TEST_ASSETS "/Art/UI/board.png");
  SDL_Texture* frame = IMG_LoadTexture(r, KEL_TEST_ASSETS "/Art/UI/skill_frame.png");
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 32);
  std::vector<SDL_Texture*> texts;
  for (int i = 0; i < kTextCount && font; ++i) {
    // Outlined as the labels are: the outline pass under the fill.
    TTF_SetFontOutline(font, 2);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::to_string(100 + i * 37).c_str(), {40, 25, 18, 255});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, std::to_string(100 + i * 37).c_str(), {255, 255, 255, 255});
    SDL_Rect at{2, 2, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, s, &at);
    SDL_FreeSurface(fill);
    texts.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_FreeSurface(s);
  }
  float angle = 0;
  for (auto _ : state) {
    angle += 1.5f;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 49, 77, 121, 255);  // the camera's background, as the game clears it
    SDL_FRect all{0, 0, 1920, 1080};
    SDL_RenderFillRectF(r, &all);
    for (int i = 0; i < kSpriteCount; ++i) {
      SDL_Texture* t = tex[static_cast<size_t>(i % 6)];
      SDL_SetTextureColorMod(t, 255, static_cast<Uint8>(150 + i % 3 * 50), 204);
      SDL_SetTextureAlphaMod(t, 230);
      int tw = 0, th = 0;  // at the units' scale of 0.6, as the engine draws them
      SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
      SDL_FRect d{static_cast<float>(i % 30) * 64, static_cast<float>(i / 30) * 54, tw * 0.6f, th * 0.6f};
      SDL_RenderCopyExF(r, t, nullptr, &d, angle + static_cast<float>(i * 7), nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < kImageCount; ++i) {
      SDL_FRect d{static_cast<float>(i) * 45, 40, 64, 64};
      SDL_RenderCopyF(r, i % 2 ? frame : board, nullptr, &d);
    }
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
      int tw = 0, th = 0;
      SDL_QueryTexture(texts[static_cast<size_t>(i)], nullptr, nullptr, &tw, &th);
      SDL_FRect d{static_cast<float>(i % 10) * 160, 600 + static_cast<float>(i / 10) * 60, static_cast<float>(tw), static_cast<float>(th)};
      SDL_RenderCopyF(r, texts[static_cast<size_t>(i)], nullptr, &d);
    }
    SDL_RenderPresent(r);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  for (auto* t : texts) SDL_DestroyTexture(t);
  if (font) TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
}
}  // namespace

BENCHMARK(BM_BuildPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealRendererFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  std::string error;
  eng::WindowOptions opt;
  opt.width = 1920;
  opt.height = 1080;
  opt.vsync = false;
  g_window = eng::SdlBackend::Open(opt, error);
  if (!g_window) {
    std::printf("bench_draw: skipped, the real renderer needs a display: %s\n", error.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_window.reset();
  return 0;
}
