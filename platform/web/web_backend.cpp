#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/web/web_save_transfer.h"

// The page's side (platform/web/page_library.js).
extern "C" {
void kel_page_start();
void kel_page_persist();
void kel_page_game_over();
void kel_page_open(const char* url);
}

namespace eng {
namespace {
struct Loop {
  std::unique_ptr<Engine> engine;
  int framesPerTick;
};

void Tick(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  bool going = true;
  for (int i = 0; i < loop->framesPerTick && going; ++i) going = loop->engine->Iterate();
  if (going) return;
  // A page cannot close its tab: the game is over, the page says how to play again.
  emscripten_cancel_main_loop();
  kel_page_game_over();
}
}  // namespace

WebBackend::WebBackend(SdlBackend& window, bool fixedStep, int framesPerTick)
    : window_(window), fixedStep_(fixedStep), framesPerTick_(fixedStep ? std::max(1, framesPerTick) : 1), last_(emscripten_get_now()) {
  kel_page_start();
  SaveTransfer::Use(std::make_unique<WebSaveTransfer>());
  // Every save, move and removal in the data folder goes on to IndexedDB (storage.js).
  Files::OnChange(kel_page_persist);
}

WebBackend::~WebBackend() { Files::OnChange(nullptr); }

bool WebBackend::PumpEvents() {
  WebSaveTransfer::DeliverPicked();
  return window_.PumpEvents();
}

double WebBackend::NextFrameDelta() {
  if (fixedStep_) return 1.0 / 60.0;
  // The page's animation callback already paces the frames to the display: no waiting here.
  double now = emscripten_get_now();
  double dt = (now - last_) / 1000.0;
  last_ = now;
  return std::clamp(dt, 0.0, 0.1);  // a tab come back from the background is no leap in the game
}

void WebBackend::Present(Engine& engine) { window_.Present(engine); }

void WebBackend::OpenURL(const std::string& url) {
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  bool clean = std::none_of(url.begin(), url.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
  if (!scheme || !clean) {
    Log::Warning("not opening the link: only http, https and mailto links without control characters are opened");
    return;
  }
  kel_page_open(url.c_str());
}

void WebBackend::RunForever(std::unique_ptr<Engine> engine) {
  // The engine lives as long as the page; the loop never gives it back.
  emscripten_set_main_loop_arg(Tick, new Loop{std::move(engine), framesPerTick_}, 0, 1);
  __builtin_unreachable();
}

}  // namespace eng
