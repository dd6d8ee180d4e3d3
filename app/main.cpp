// keltrovia: the game's composition root. Parses the command line, finds the assets, picks
// the backend and opens the first scene.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#ifdef KEL_HAVE_SDL_AUDIO
#include "platform/sdl_audio/sdl_audio.h"
#endif

namespace {
std::string ExePath(const char* argv0) {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "keltrovia: %s\n\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (cl.help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  std::string assets = FindAssets(cl.assetsDir, ExePath(argv[0]));
  if (assets.empty()) {
    std::fprintf(stderr, "keltrovia: cannot find the game's assets; build them (make release) or pass --assets DIR\n");
    return 2;
  }
  // Sound for a player; a headless run (tests, tools, servers) records what it would play.
  const bool wantSound = !cl.headless;
  if (!cl.headless) {
    std::fprintf(stderr, "keltrovia: the window backend is not built yet; running the headless boot instead\n");
    cl.headless = true;
  }

  eng::HeadlessBackend backend;
  eng::EngineConfig cfg;
  cfg.assetsRoot = assets;
  cfg.dataDir = cl.dataDir;
  cfg.seed = cl.seedGiven ? cl.seed : static_cast<uint64_t>(::time(nullptr));
  eng::Engine engine(cfg, &backend);
#ifdef KEL_HAVE_SDL_AUDIO
  if (wantSound) eng::Audio::SetDevice(eng::CreateSdlAudioDevice());
  else eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
#else
  if (wantSound) std::fprintf(stderr, "keltrovia: built without SDL2_mixer; the game plays silently\n");
  eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
#endif

  std::string first = cl.scene.empty() ? "Boot" : cl.scene;
  eng::LoadError err;
  if (!eng::Resources::LoadTemplate("Scenes/" + first, &err)) {
    std::fprintf(stderr, "keltrovia: the scene '%s' cannot load: %s\n", first.c_str(), err.ToString().c_str());
    return 3;
  }
  engine.LoadSceneNow(first);
  engine.Run(cl.frames);
  std::printf("keltrovia %s: %lld frames on the %s backend, scene %s\n", KEL_VERSION,
              static_cast<long long>(engine.time().frame), backend.Name(), eng::SceneManager::ActiveSceneName().c_str());
  return 0;
}
