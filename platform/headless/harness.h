#pragma once
// A test harness on the headless backend: an engine with a fixed step and a seed, a private
// data folder, and the moves a scenario test makes (open a scene, place a template, step,
// touch a world point, press a button by its path, read the log). When the last harness goes,
// every static the game keeps is put back as a fresh process has it (platform/resets.h): let
// one harness go before making the next (h.reset(), then make it), so the next starts fresh.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"

namespace eng {

struct HarnessOptions {
  uint64_t seed = 1;
  double step = 1.0 / 60.0;
  std::string assetsRoot;  // empty: the current resource root
  std::string dataDir;     // empty: a fresh temporary folder, removed afterwards
  int screenWidth = 1920, screenHeight = 1080;
};

class Harness {
 public:
  explicit Harness(HarnessOptions opt = {});
  ~Harness();

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }
  // What the game played: the harness installs a recording audio device in its engine (valid
  // until a test installs another one with Audio::SetDevice).
  HeadlessAudio& audio() { return *audio_; }
  const std::string& dataDir() const { return dataDir_; }

  // Loads a scene now (as the end of a frame would) and runs one frame.
  bool OpenScene(const std::string& name);
  GameObject* Place(const std::string& templatePath, Vec3 position = {});
  GameObject* Place(const std::string& templatePath, Vec3 position, bool keepTemplatePosition);

  void Step(int frames = 1);
  void StepSeconds(double seconds);  // in real seconds of the fixed step
  // Presses the primary pointer at a world point (through the main camera) or screen point,
  // runs the frame of the press, and releases it on the next.
  void TouchWorld(Vec2 world);
  void TouchScreen(Vec2 screen);
  // A mouse coming to rest at a screen or world point (no press), and one frame run; and the
  // pointer leaving the picture.
  void HoverScreen(Vec2 screen);
  void HoverWorld(Vec2 world);
  void HoverLeave();
  // A key going down (Input::KeyPressed), and the frame that hears it run.
  void PressKey(char key);
  // Calls the press handlers of the button at a path ("Canvas/Panel/Button"); false when no
  // active, interactable button is there.
  bool PressButton(const std::string& path);
  GameObject* Find(const std::string& path) const { return engine_->FindByPath(path); }
  bool LogContains(std::string_view text) const { return Log::Contains(text); }

 private:
  HeadlessBackend backend_;
  std::string dataDir_;
  bool ownDataDir_ = false;
  std::unique_ptr<Engine> engine_;
  HeadlessAudio* audio_ = nullptr;  // owned by the engine
};

}  // namespace eng
