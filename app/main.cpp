// keltrovia: the game's composition root. Reads the command line, opens the device the game
// runs on (app/game_host.cpp chooses it) and the first scenes, and runs the frames.
#include <memory>
#include <string>

#include "app/game_host.h"
#include "app/launch.h"
#include "platform/camera.h"

int main(int argc, char** argv) {
  CommandLine cl;
  eng::InputScript script;
  if (int code = PrepareLaunch(argc, argv, cl, script); code != kLaunchGoesOn) return code;
  std::string error;
  int code = 0;
  std::unique_ptr<GameHost> host = GameHost::Open(cl, std::move(script), error, code);
  if (!host) {
    std::fprintf(stderr, "keltrovia: %s\n", error.c_str());
    return code;
  }
  auto engine = std::make_unique<eng::Engine>(EngineConfigFor(cl, host->backend()), &host->backend());
  eng::Screen::SetNeverSleep(true);  // a game in play keeps the display on
  host->StartAudio();
  long long frames = cl.frames;
  if (code = OpenFirstScenes(*engine, cl, frames); code != kLaunchGoesOn) return code;
  host->Arm();
  ShowAskedPopup(cl);
  return host->Run(std::move(engine), frames);
}
