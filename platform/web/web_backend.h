#pragma once
// The browser's page around the SDL window (SDL2 compiled to WebAssembly draws into the page's
// canvas and reads its mouse, touch and keys): the page's animation callback runs the frames,
// one Engine::Iterate each, none waited for; the player's files live in the browser's
// IndexedDB (mounted and read before the game starts, written through after every change);
// links open in a new tab.
#include <memory>
#include <string>

#include "platform/backend.h"

namespace eng {

class Engine;
class SdlBackend;

class WebBackend : public Backend {
 public:
  // The folder platform/web/storage.js mounts on IndexedDB before main runs.
  static constexpr const char* kDataFolder = "/keltrovia";
  // With fixedStep every frame is one step of 1/60 s and the page's each tick runs
  // framesPerTick of them (the window draws one in drawEvery): a test's long battle plays out
  // many times faster than it would be watched.
  WebBackend(SdlBackend& window, bool fixedStep, int framesPerTick);
  ~WebBackend() override;

  bool PumpEvents() override;
  double NextFrameDelta() override;
  void Present(Engine& engine) override;
  void OpenURL(const std::string& url) override;
  const char* Name() const override { return "web"; }
  std::string DataFolder() const override { return kDataFolder; }

  // Hands the engine to the page's animation loop; never returns.
  [[noreturn]] void RunForever(std::unique_ptr<Engine> engine);

 private:
  SdlBackend& window_;
  bool fixedStep_;
  int framesPerTick_;
  double last_ = 0;  // ms, the page's clock
};

}  // namespace eng
