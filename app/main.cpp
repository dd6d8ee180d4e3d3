// keltrovia: the game's composition root. Parses the command line, finds the assets, picks
// the backend (the window, or headless) and opens the first scene.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/first_scene.h"
#include "app/showcase.h"
#include "core/config/startup_check.h"
#include "core/popup_kind.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/executable.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/input_script.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/test_signals.h"
#ifdef KEL_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef KEL_HAVE_SDL_AUDIO
#include "platform/sdl_audio/sdl_audio.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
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
  if (assets.empty()) {
    std::fprintf(stderr, "keltrovia: cannot find the game's assets; build them (make release) or pass --assets DIR\n");
    return 2;
  }
  eng::InputScript script;
  if (!cl.inputScript.empty() && !script.Load(cl.inputScript, error)) {
    std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
    return 2;
  }
  eng::Resources::SetRoot(assets);
  if (!CheckBattleChoice(cl, error)) {
    std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
    return 2;
  }

  eng::HeadlessBackend headless;
  eng::Backend* backend = &headless;
#ifdef KEL_HAVE_SDL
  std::unique_ptr<eng::SdlBackend> window;
  if (!cl.headless) {
    eng::WindowOptions opt;
    opt.width = cl.windowWidth;
    opt.height = cl.windowHeight;
    opt.fullscreen = cl.fullscreen;
    opt.vsync = cl.vsync;
    opt.fixedStep = cl.fixedStep;
    opt.drawEvery = cl.drawEvery;
    window = eng::SdlBackend::Open(opt, error);
    if (!window) {
      std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
      return 4;
    }
    backend = window.get();
  }
#else
  if (!cl.headless) {
    std::fprintf(stderr, "keltrovia: this build has no window (SDL2 was missing when it was configured); "
                         "run it with --headless, or install the packages (make deps) and build again\n");
    return 4;
  }
#endif

  if (!cl.signalFile.empty() && !eng::TestSignals::Open(cl.signalFile, error)) {
    std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
    return 2;
  }
  if (!cl.screenshot.empty() && cl.frames > 0) {
    eng::ScriptStep shot;
    shot.frame = cl.frames;
    shot.action = "screenshot";
    shot.file = cl.screenshot;
    script.Add(shot);
  }
  eng::ScriptedBackend scripted(*backend, script);
#ifdef KEL_HAVE_SDL
  if (window) scripted.onScreenshot = [&window](const std::string& f) { window->RequestScreenshot(f); };
#endif
  if (!script.steps().empty()) backend = &scripted;
  eng::SignallingBackend signalling(*backend);
#ifdef KEL_HAVE_SDL
  if (window && !cl.screenshot.empty()) {
    signalling.onScreenshot = [&window, &cl] { window->RequestScreenshot(cl.screenshot); };
    signalling.onSnapshot = [&window](const std::string& file) { window->RequestScreenshot(file); };
    std::string base = cl.screenshot;
    if (base.size() > 4 && base.ends_with(".png")) base.resize(base.size() - 4);
    signalling.snapshotBase = base;
  }
#endif
  backend = &signalling;

  eng::EngineConfig cfg;
  cfg.assetsRoot = assets;
  cfg.dataDir = cl.dataDir;
  cfg.seed = cl.seedGiven ? cl.seed : static_cast<uint64_t>(::time(nullptr));
  cfg.screenWidth = eng::Screen::width();   // the window's picture, when there is one
  cfg.screenHeight = eng::Screen::height();
  eng::Engine engine(cfg, backend);
  eng::Screen::SetNeverSleep(true);  // a game in play keeps the display on
  // Sound for a player; a headless run (tests, tools) records what it would play.
#ifdef KEL_HAVE_SDL_AUDIO
  if (!cl.headless) eng::Audio::SetDevice(eng::CreateSdlAudioDevice());
  else eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
#else
  if (!cl.headless) std::fprintf(stderr, "keltrovia: built without SDL2_mixer; the game plays silently\n");
  eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
#endif

  // A broken table or an unusable key setting stops the game here, before any save is touched.
  std::vector<std::string> problems = CheckStartupConfiguration();
  for (auto& p : problems) std::fprintf(stderr, "keltrovia: configuration error: %s\n", p.c_str());
  if (!problems.empty()) return 3;

  // Boot first: its managers (record, tables, popups, sound) start on its first frame and
  // live on; then the scene asked for.
  std::string next = SceneAfterBoot(cl);
  for (const std::string& scene : {std::string("Boot"), next}) {
    eng::LoadError err;
    if (!eng::Resources::LoadTemplate("Scenes/" + scene, &err)) {
      std::fprintf(stderr, "keltrovia: the scene '%s' cannot load: %s\n", scene.c_str(), err.ToString().c_str());
      return 3;
    }
  }
  engine.LoadSceneNow("Boot");
  long long frames = cl.frames;
  if (next != "Boot" && frames != 0) {
    engine.Run(1);
    if (frames > 0) --frames;
    if (!ApplyBattleChoice(cl, error)) {
      std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
      return 2;
    }
    engine.LoadSceneNow(next);
    if (cl.showcase) engine.CreateObject("Showcase")->AddComponent<Showcase>();
  }
  signalling.Arm();
  // A popup asked for on the command line opens once the first scene is up.
  POP_UP popup{};
  if (!cl.popup.empty() && eng::ParseEnum(cl.popup, popup))
    if (PopupRequests* popups = PopupRequests::Current.get()) popups->Show(popup, 0.5f);
  engine.Run(frames);
  std::printf("keltrovia %s: %lld frames on the %s backend, scene %s\n", KEL_VERSION,
              static_cast<long long>(engine.time().frame), backend->Name(), eng::SceneManager::ActiveSceneName().c_str());
#ifdef KEL_HAVE_SDL
  if (window && !window->screenshotOk()) return 5;
#endif
  if (eng::TestSignals::Failed()) return 5;
  return 0;
}
