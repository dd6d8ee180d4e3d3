#include "platform/headless/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/camera.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/ui/button.h"

namespace eng {

Harness::Harness(HarnessOptions opt) : backend_(opt.step) {
  dataDir_ = opt.dataDir;
  if (dataDir_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "keltrovia-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable string.
    if (char* d = ::mkdtemp(tmpl.data())) dataDir_ = d;
    ownDataDir_ = true;
  }
  EngineConfig cfg;
  cfg.assetsRoot = opt.assetsRoot;
  cfg.dataDir = dataDir_;
  cfg.seed = opt.seed;
  cfg.screenWidth = opt.screenWidth;
  cfg.screenHeight = opt.screenHeight;
  engine_ = std::make_unique<Engine>(cfg, &backend_);
  auto audio = std::make_unique<HeadlessAudio>();
  // Keeps a plain pointer before ownership moves away on the next line.
  audio_ = audio.get();
  Audio::SetDevice(std::move(audio));
  Settings::Reload();
}

Harness::~Harness() {
  engine_.reset();
  Settings::Reload();
  // The run is over: another run (in this process or another) may take the folder.
  DataFolderLock::Release(dataDir_);
  if (ownDataDir_ && !dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool Harness::OpenScene(const std::string& name) {
  if (!Resources::Exists("Scenes/" + name)) return false;
  engine_->LoadSceneNow(name);
  Step(1);
  // The frame just run may itself have changed the scene; then this is false.
  return engine_->activeScene() == name;
}

GameObject* Harness::Place(const std::string& templatePath, Vec3 position) {
  return Place(templatePath, position, false);
}

GameObject* Harness::Place(const std::string& templatePath, Vec3 position, bool keepTemplatePosition) {
  LoadError err;
  const Template* t = Resources::LoadTemplate(templatePath, &err);
  if (!t) {
    Log::Error(err.ToString());
    return nullptr;
  }
  return keepTemplatePosition ? Instantiate(t, nullptr) : Instantiate(t, position, nullptr);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(backend_.step());
}

void Harness::StepSeconds(double seconds) {
  // Rounds to the nearest whole frame: at 1/60 a step, 1 second runs 60 frames and 0.005 seconds
  // runs none.
  long long n = static_cast<long long>(seconds / backend_.step() + 0.5);
  for (long long i = 0; i < n; ++i) engine_->Frame(backend_.step());
}

void Harness::TouchScreen(Vec2 screen) {
  Input::FeedPointerDown(screen);
  Step(1);
  Input::FeedPointerUp(screen);
  Step(1);
}

void Harness::TouchWorld(Vec2 world) {
  Camera* cam = Camera::main();
  // Without a main camera the world point is used as a screen point.
  Vec2 screen = cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world;
  TouchScreen(screen);
}

void Harness::HoverScreen(Vec2 screen) {
  Input::FeedHover(screen);
  Step(1);
}

void Harness::HoverWorld(Vec2 world) {
  Camera* cam = Camera::main();
  HoverScreen(cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world);
}

void Harness::HoverLeave() {
  Input::FeedHoverLeft();
  Step(1);
}

void Harness::PressKey(char key) {
  Input::FeedKey(key);
  Step(1);
}

bool Harness::PressButton(const std::string& path) {
  GameObject* go = engine_->FindByPath(path);
  if (!go || !go->activeInHierarchy()) return false;
  auto* b = go->GetComponent<Button>();
  // The handlers run at once and no frame follows; call Step to see later effects.
  return b && b->Press();
}

}  // namespace eng
