#include "app/launch.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "app/first_scene.h"
#include "app/showcase.h"
#include "core/config/startup_check.h"
#include "core/popup_kind.h"
#include "platform/camera.h"
#include "platform/enum.h"
#include "platform/executable.h"
#include "platform/scene.h"
#include "platform/templates.h"

namespace {
int Fail(int code, const std::string& why) {
  std::fprintf(stderr, "keltrovia: %s\n", why.c_str());
  return code;
}
}  // namespace

int PrepareLaunch(int argc, char** argv, CommandLine& cl, eng::InputScript& script) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "keltrovia: %s\n\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (cl.help || cl.version) {
    std::printf("%s", (cl.help ? UsageText() : VersionText()).c_str());
    return 0;
  }
  std::string assets = FindAssets(cl.assetsDir, eng::ExecutablePath().value_or(argv[0]));
  if (assets.empty()) return Fail(2, "cannot find the game's assets; build them (make release) or pass --assets DIR");
  if (!cl.inputScript.empty() && !script.Load(cl.inputScript, error)) return Fail(2, error);
  cl.assetsDir = assets;
  eng::Resources::SetRoot(assets);
  if (!CheckBattleChoice(cl, error)) return Fail(2, error);
  return kLaunchGoesOn;
}

eng::EngineConfig EngineConfigFor(const CommandLine& cl, const eng::Backend& backend) {
  eng::EngineConfig cfg;
  cfg.assetsRoot = cl.assetsDir;
  cfg.dataDir = cl.dataDir.empty() ? backend.DataFolder() : cl.dataDir;
  cfg.seed = cl.seedGiven ? cl.seed : static_cast<uint64_t>(::time(nullptr));
  cfg.screenWidth = eng::Screen::width();  // the window's picture, when there is one
  cfg.screenHeight = eng::Screen::height();
  return cfg;
}

int OpenFirstScenes(eng::Engine& engine, const CommandLine& cl, long long& frames) {
  // A broken table or an unusable key setting stops the game here, before any save is touched.
  std::vector<std::string> problems = CheckStartupConfiguration();
  for (auto& p : problems) std::fprintf(stderr, "keltrovia: configuration error: %s\n", p.c_str());
  if (!problems.empty()) return 3;
  std::string next = SceneAfterBoot(cl);
  for (const std::string& scene : {std::string("Boot"), next}) {
    eng::LoadError err;
    if (!eng::Resources::LoadTemplate("Scenes/" + scene, &err))
      return Fail(3, "the scene '" + scene + "' cannot load: " + err.ToString());
  }
  engine.LoadSceneNow("Boot");
  if (next == "Boot" || frames == 0) return kLaunchGoesOn;
  engine.Run(1);
  if (frames > 0) --frames;
  std::string error;
  if (!ApplyBattleChoice(cl, error)) return Fail(2, error);
  engine.LoadSceneNow(next);
  if (cl.showcase) engine.CreateObject("Showcase")->AddComponent<Showcase>();
  return kLaunchGoesOn;
}

void ShowAskedPopup(const CommandLine& cl) {
  POP_UP popup{};
  if (!cl.popup.empty() && eng::ParseEnum(cl.popup, popup))
    if (PopupRequests* popups = PopupRequests::Current.get()) popups->Show(popup, 0.5f);
}
