// The window backend with SDL's offscreen driver: the letterboxed picture, pointer and touch
// events mapped into it (margins take nothing), the back key, minimising as the pause
// notification, and screenshots of the whole window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

// Leak checks are off in this program: fontconfig, D-Bus and the GL loader keep allocations
// for the life of the process (and unload themselves, hiding where); the other tests check ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct PauseEar : eng::Component {
  std::vector<bool> heard;
  void OnApplicationPause(bool p) override { heard.push_back(p); }
};

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display needed: SDL's offscreen driver and its software renderer.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    eng::WindowOptions opt;
    opt.width = 1440;
    opt.height = 1080;
    opt.vsync = false;
    std::string err;
    window = eng::SdlBackend::Open(opt, err);
    ASSERT_TRUE(window) << err;
    eng::EngineConfig cfg;
    cfg.assetsRoot = KEL_TEST_ASSETS;
    cfg.screenWidth = eng::Screen::width();
    cfg.screenHeight = eng::Screen::height();
    engine = std::make_unique<eng::Engine>(cfg, window.get());
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.windowID = 1;
    return e;
  }
  // Pumps the events into the engine's input, as a frame of the run loop does.
  void Pump() { ASSERT_TRUE(window->PumpEvents()); }
  void EndFrame() { engine->input().EndFrame(); }
  std::unique_ptr<eng::SdlBackend> window;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SdlBackendTest, APictureOf16By9SitsInTheWindowAndThePointerLandsInIt) {
  EXPECT_EQ(window->pictureRect(), (eng::Rect{0, 135, 1440, 810}));
  EXPECT_EQ(eng::Screen::width(), 1440);
  EXPECT_EQ(eng::Screen::height(), 810);
  // A click in the top margin is no press; one inside is, at picture pixels from the bottom.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 720, 60));
  Pump();
  EXPECT_FALSE(eng::Input::PointerPressed());
  EndFrame();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 145));
  Pump();
  ASSERT_TRUE(eng::Input::PointerPressed());
  EXPECT_EQ(eng::Input::PointerPosition(), (eng::Vec2{100, 800}));
  EndFrame();
  // Dragged out into the margin and released there: the release still arrives, at the edge.
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 1070));
  Pump();
  EXPECT_TRUE(eng::Input::PointerReleased());
  EXPECT_FALSE(eng::Input::PointerHeld());
  EXPECT_EQ(eng::Input::PointerPosition().y, 1);
  EndFrame();
}

TEST_F(SdlBackendTest, TheFirstFingerIsThePointerAndMiceMadeOfTouchesAreIgnored) {
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  Push(f);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 300, SDL_TOUCH_MOUSEID));
  Pump();
  ASSERT_TRUE(eng::Input::PointerPressed());
  EXPECT_EQ(eng::Input::PointerPosition(), (eng::Vec2{720, 405}));
  EndFrame();
  SDL_Event second = f;  // another finger does not move the pointer
  second.tfinger.fingerId = 8;
  second.type = SDL_FINGERMOTION;
  second.tfinger.x = 0.1f;
  Push(second);
  f.type = SDL_FINGERUP;
  Push(f);
  Pump();
  EXPECT_TRUE(eng::Input::PointerReleased());
  EXPECT_EQ(eng::Input::PointerPosition(), (eng::Vec2{720, 405}));
}

TEST_F(SdlBackendTest, EscapeIsTheBackKeyAndMinimisingPauses) {
  auto* ear = engine->CreateObject("Ear")->AddComponent<PauseEar>();
  SDL_Event k{};
  k.type = SDL_KEYUP;
  k.key.keysym.sym = SDLK_ESCAPE;
  Push(k);
  Pump();
  EXPECT_TRUE(eng::Input::BackReleased());
  EndFrame();
  k.key.keysym.sym = SDLK_AC_BACK;
  Push(k);
  Pump();
  EXPECT_TRUE(eng::Input::BackReleased());
  EndFrame();
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(w);
  Push(w);  // told once
  Pump();
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(w);
  Pump();
  EXPECT_EQ(ear->heard, (std::vector<bool>{true, false}));
  SDL_Event q{};
  q.type = SDL_QUIT;
  Push(q);
  EXPECT_FALSE(window->PumpEvents());
}

TEST_F(SdlBackendTest, ARefusedLinkIsLoggedWithItsRealReasonOnOneLine) {
  eng::Log::Clear();
  window->OpenURL("mailto:bugs@example.org?subject=A&body=Hola!\n Continua");
  EXPECT_TRUE(eng::Log::Contains("holds a control character")) << "the scheme was fine";
  EXPECT_FALSE(eng::Log::Contains("only http, https and mailto"));
  EXPECT_TRUE(eng::Log::Contains("Hola!\\x0a Continua")) << "the line break written out, the line kept whole";
  eng::Log::Clear();
  window->OpenURL("file:///etc/passwd");
  EXPECT_TRUE(eng::Log::Contains("only http, https and mailto links are opened"));
}

TEST_F(SdlBackendTest, AScreenshotIsTheWholeWindowWithBlackMargins) {
  auto* cam = engine->CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = {1, 0, 0, 1};
  std::string file = (std::filesystem::temp_directory_path() / ("kel-shot-" + std::to_string(::getpid()) + ".png")).string();
  window->RequestScreenshot(file);
  engine->Frame(1.0 / 60);
  window->Present(*engine);
  ASSERT_TRUE(window->screenshotOk());
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 1440);
  EXPECT_EQ(s->h, 1080);
  auto px = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  EXPECT_EQ(px(720, 100), 0x000000);   // margin
  EXPECT_EQ(px(720, 140), 0xff0000);   // the camera's red
  EXPECT_EQ(px(720, 940), 0xff0000);
  EXPECT_EQ(px(720, 950), 0x000000);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
  // An unwritable place is an error, logged and remembered, not a crash.
  window->RequestScreenshot("/nonexistent-folder/shot.png");
  window->Present(*engine);
  EXPECT_FALSE(window->screenshotOk());
}

// Held (the Boot frame, before the first scene is built), the window draws nothing, but a
// picture asked of a held frame is still taken; let go, every frame is drawn again.
TEST_F(SdlBackendTest, AHeldWindowDrawsOnlyTheFramesAPictureIsAskedOf) {
  auto* cam = engine->CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = {1, 0, 0, 1};
  engine->Frame(1.0 / 60);
  window->HoldPictures(true);
  window->Present(*engine);
  EXPECT_EQ(window->lastFrameCounts().commands, 0);
  std::string file = (std::filesystem::temp_directory_path() / ("kel-held-" + std::to_string(::getpid()) + ".png")).string();
  window->RequestScreenshot(file);
  window->Present(*engine);
  EXPECT_TRUE(window->screenshotOk());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(window->lastFrameCounts().commands, 0);
  std::filesystem::remove(file);
  const int drawn = window->lastFrameCounts().commands;
  engine->CreateObject("Second Camera")->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 1, 1};
  engine->Frame(1.0 / 60);
  window->Present(*engine);
  EXPECT_EQ(window->lastFrameCounts().commands, drawn) << "a held frame was drawn";
  window->HoldPictures(false);
  window->Present(*engine);
  EXPECT_GT(window->lastFrameCounts().commands, drawn) << "a frame let go was not drawn";
}

TEST_F(SdlBackendTest, ALineWithLettersTheFontLacksIsDrawnInTheFallbackFont) {
  // Four labels in a row: a Vietnamese word and an English one, each in the default font and
  // in the fallback font. The Vietnamese line must look the same both ways (the default font
  // has no such letters and hands the line over); the English one keeps the default font.
  auto* cam = engine->CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 0, 1};
  eng::GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  const char* words[] = {"CH\xC6\xA0I", "CH\xC6\xA0I", "PLAY", "PLAY"};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* go = engine->CreateObject("Label", &canvas->transform());
    go->transform().SetLocalPosition({-720.0f + 480.0f * static_cast<float>(i), 0, 0});
    go->AddComponent<eng::RectTransform>()->sizeDelta = {400, 200};
    auto* t = go->AddComponent<eng::Text>();
    t->text = words[i];
    t->fontSize = 100;
    t->font = i % 2 ? "fallback" : "";
  }
  std::string file = (std::filesystem::temp_directory_path() / ("kel-fallback-" + std::to_string(::getpid()) + ".png")).string();
  window->RequestScreenshot(file);
  engine->Frame(1.0 / 60);
  window->Present(*engine);
  ASSERT_TRUE(window->screenshotOk());
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  std::filesystem::remove(file);
  // The window is 1440 wide: each label's slot is a quarter of it.
  auto slot = [&](int i) {
    std::vector<Uint32> out;
    for (int y = 440; y < 640; ++y)
      for (int x = i * 360; x < (i + 1) * 360; ++x) out.push_back(static_cast<const Uint32*>(s->pixels)[y * s->w + x]);
    return out;
  };
  auto lit = [](const std::vector<Uint32>& v) {
    return std::count_if(v.begin(), v.end(), [](Uint32 p) { return (p & 0xffffff) != 0; });
  };
  EXPECT_GT(lit(slot(0)), 500) << "the label is drawn";
  EXPECT_EQ(slot(0), slot(1)) << "the Vietnamese line is drawn in the fallback font";
  EXPECT_NE(slot(2), slot(3)) << "a line the default font can draw keeps it";
  SDL_FreeSurface(s);
}

}  // namespace

namespace {
// A line is drawn in the fallback font exactly when its own font lacks one of its letters.
TEST(FontFallback, ALineNeedsTheFallbackExactlyWhenItsFontLacksALetter) {
  const char* comic = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
  const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(comic) || !std::filesystem::exists(dejavu)) GTEST_SKIP() << "the Debian fonts are missing";
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* c = TTF_OpenFont(comic, 32);
  TTF_Font* d = TTF_OpenFont(dejavu, 32);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(d, nullptr);
  struct Case {
    std::string line;
    bool comicHasIt;
  };
  for (const Case& k : {Case{"PLAY", true}, Case{"¡ÚLTIMA OLEADA!", true}, Case{"THOÁT", true},
                        Case{"CHƠI", false}, Case{"CÀI ĐẶT", false}, Case{"Vương quốc", false}, Case{"", true},
                        Case{"OK \xE1", true}}) {  // a sequence cut short at the end of the line
    SCOPED_TRACE(k.line);
    EXPECT_EQ(eng::Painter::Provides(c, k.line), k.comicHasIt);
    EXPECT_TRUE(eng::Painter::Provides(d, k.line)) << "the fallback has every letter of the three languages";
  }
  TTF_CloseFont(c);
  TTF_CloseFont(d);
  TTF_Quit();
}
}  // namespace
