#include "app/game_host.h"
#include "app/showcase.h"

#include <cstdio>

#include "platform/audio.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene.h"
#include "platform/test_signals.h"
#ifdef KEL_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef KEL_HAVE_SDL_AUDIO
#include "platform/sdl_audio/sdl_audio.h"
#endif
#ifdef KEL_HAVE_WEB
#include "platform/web/web_backend.h"
#endif

namespace {

// The device (or none), the script's timed input around it, the milestones around both.
class Host : public GameHost {
 public:
  Host(const CommandLine& cl, eng::InputScript script) : cl_(cl), script_(std::move(script)) {}

  bool Open(std::string& error, int& exitCode) {
    eng::Backend* device = &headless_;
#ifdef KEL_HAVE_SDL
    if (!cl_.headless) {
      eng::WindowOptions opt;
      opt.width = cl_.windowWidth;
      opt.height = cl_.windowHeight;
      opt.fullscreen = cl_.fullscreen;
      opt.vsync = cl_.vsync;
      opt.fixedStep = cl_.fixedStep;
      opt.drawEvery = cl_.drawEvery;
#ifdef KEL_HAVE_WEB
      // The page's style sizes the canvas. SDL follows that size (a turned phone, a resized
      // tab) only for a canvas whose size differs from the one asked for, so ask for none.
      opt.width = opt.height = 1;
#endif
      window_ = eng::SdlBackend::Open(opt, error);
      if (!window_) return exitCode = 4, false;
      window_->HoldPictures(true);  // until the first scene is built (Arm)
      device = window_.get();
#ifdef KEL_HAVE_WEB
      page_ = std::make_unique<eng::WebBackend>(*window_, cl_.fixedStep, cl_.drawEvery);
      device = page_.get();
#endif
    }
#else
    if (!cl_.headless) {
      error = "this build has no window (SDL2 was missing when it was configured); run it with --headless, "
              "or install the packages (make deps) and build again";
      return exitCode = 4, false;
    }
#endif
    if (!cl_.signalFile.empty() && !eng::TestSignals::Open(cl_.signalFile, error)) return exitCode = 2, false;
    // A showcase's picture waits for the dressing (see Run), whatever --frames says.
    if (!cl_.screenshot.empty() && cl_.frames > 0 && !cl_.showcase) {
      eng::ScriptStep shot;
      shot.frame = cl_.frames;
      shot.action = "screenshot";
      shot.file = cl_.screenshot;
      script_.Add(shot);
    }
    if (!script_.steps().empty()) {
      scripted_ = std::make_unique<eng::ScriptedBackend>(*device, std::move(script_));
      device = scripted_.get();
    }
    signalling_ = std::make_unique<eng::SignallingBackend>(*device);
#ifdef KEL_HAVE_SDL
    if (window_) {
      eng::SdlBackend* w = window_.get();
      if (scripted_) scripted_->onScreenshot = [w](const std::string& f) { w->RequestScreenshot(f); };
      if (!cl_.screenshot.empty()) {
        std::string shot = cl_.screenshot;
        signalling_->onScreenshot = [w, shot] { w->RequestScreenshot(shot); };
        signalling_->onSnapshot = [w](const std::string& file) { w->RequestScreenshot(file); };
        if (shot.size() > 4 && shot.ends_with(".png")) shot.resize(shot.size() - 4);
        signalling_->snapshotBase = shot;
      }
    }
#endif
    return true;
  }

  eng::Backend& backend() override { return *signalling_; }

  void StartAudio() override {
#ifdef KEL_HAVE_SDL_AUDIO
    if (!cl_.headless) {
      // The mixer loads and the sound device opens once the first picture is shown: the title
      // does not wait for them, and the music starts where it would have been by then.
      std::unique_ptr<eng::SdlAudioDevice> device = eng::CreateSdlAudioDevice();
      signalling_->onReady = [d = device.get()] { d->Start(); };
      return eng::Audio::SetDevice(std::move(device));
    }
#else
    if (!cl_.headless) std::fprintf(stderr, "keltrovia: built without SDL2_mixer; the game plays silently\n");
#endif
    eng::Audio::SetDevice(std::make_unique<eng::HeadlessAudio>());
  }

  void Arm() override {
#ifdef KEL_HAVE_SDL
    if (window_) window_->HoldPictures(false);
#endif
    signalling_->Arm();
  }

  int Run(std::unique_ptr<eng::Engine> engine, long long frames) override {
#ifdef KEL_HAVE_WEB
    if (page_) page_->RunForever(std::move(engine));  // the page's loop owns the frames now
#endif
    engine->Run(frames);
    if (cl_.showcase && frames > 0 && !cl_.screenshot.empty()) PictureTheShowcase(*engine);
    std::printf("keltrovia %s: %lld frames on the %s backend, scene %s\n", KEL_VERSION,
                static_cast<long long>(engine->time().frame), signalling_->Name(), eng::SceneManager::ActiveSceneName().c_str());
#ifdef KEL_HAVE_SDL
    if (window_ && !window_->screenshotOk()) return 5;
#endif
    if (eng::TestSignals::Failed()) return 5;  // a milestone a driving test waits for was lost
    return 0;
  }

 private:
  // The dressed level, however long the level took to plan its waves: on until the showcase
  // says it is ready (or the game ends), then the picture on the next frame.
  void PictureTheShowcase(eng::Engine& engine) {
    bool running = true;
    while (running && Showcase::Current && !Showcase::Current->ready()) running = engine.Iterate();
#ifdef KEL_HAVE_SDL
    if (running && window_) {
      window_->RequestScreenshot(cl_.screenshot);
      engine.Iterate();
    }
#endif
  }

  CommandLine cl_;
  eng::HeadlessBackend headless_;
#ifdef KEL_HAVE_SDL
  std::unique_ptr<eng::SdlBackend> window_;
#endif
#ifdef KEL_HAVE_WEB
  std::unique_ptr<eng::WebBackend> page_;
#endif
  eng::InputScript script_;
  std::unique_ptr<eng::ScriptedBackend> scripted_;
  std::unique_ptr<eng::SignallingBackend> signalling_;
};

}  // namespace

std::unique_ptr<GameHost> GameHost::Open(const CommandLine& cl, eng::InputScript script, std::string& error, int& exitCode) {
  auto host = std::make_unique<Host>(cl, std::move(script));
  if (!host->Open(error, exitCode)) return nullptr;
  return host;
}
