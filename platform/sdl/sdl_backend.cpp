#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/painter.h"
#include "platform/time.h"
#include "platform/test_signals.h"
#include "platform/sdl/window_manager.h"

// POSIX leaves this declaration to the program. OpenURL passes it on so the link opener inherits
// the game's environment.
extern char** environ;

namespace eng {
namespace {
// The character a key is known by in the game (Input::KeyPressed), or 0.
char KeyCharacter(SDL_Keycode k) {
  if (k == SDLK_SPACE) return ' ';
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<char>('a' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<char>('0' + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<char>('1' + (k - SDLK_KP_1));
  if (k == SDLK_KP_0) return '0';
  return 0;
}

// A refused link as one log line: control characters written as \xNN.
std::string PrintableLink(const std::string& url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : url) {
    if (c >= 0x20) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  std::vector<TriangleRun> triangles;  // the last frame's, while recording
  Picture picture;
  SDL_Rect area{0, 0, 1920, 1080};  // the 16:9 picture inside the drawable
  int outW = 1920, outH = 1080;
  bool minimised = false;
  // Full screen made by hand where no window manager would honour the request: the window
  // borderless over the whole display, and where it stood before.
  bool coverFullscreen = false;
  SDL_Rect windowed{0, 0, 0, 0};
  bool fixedStep = false;
  int drawEvery = 1;
  long long presents = 0;
  bool held = false;
  bool awake = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Uint64 last = 0;
  FramePacer pacer;
  std::string screenshot;
  bool screenshotOk = true;
  // Children started by OpenURL, held until PumpEvents has waited for them. Without that wait,
  // finished ones would stay behind as zombie processes.
  std::vector<pid_t> openers;

  void Fit() {
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    // With an empty drawable the previous area and Screen size stay in force.
    if (outW <= 0 || outH <= 0) return;
    // The largest 16:9 rectangle, centred; the rest is black margin.
    if (outW * 9 > outH * 16) {
      // Adding 4 before dividing by 9 rounds to the nearest pixel: a 2000x1000 drawable gives
      // 16004 / 9 = 1778, with a margin of 111 on the left.
      int w = (outH * 16 + 4) / 9;
      area = {(outW - w) / 2, 0, w, outH};
    } else {
      // The same rounding for the height, with half of 16: 1280x1024 gives 11528 / 16 = 720 and a
      // margin of 152 above.
      int h = (outW * 9 + 8) / 16;
      area = {0, (outH - h) / 2, outW, h};
    }
    // The game sees the picture's size, not the window's, which matches the coordinates ToScreen
    // produces.
    Screen::SetSize(area.w, area.h);
  }

  // A window point to the engine's screen (picture pixels, bottom-left origin). False in the
  // margins, unless `clamp`.
  bool ToScreen(float wx, float wy, bool clamp, Vec2& out) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // On a high-DPI display the window is measured in points and the drawable in pixels: 960
    // points over 1920 pixels gives a scale of 2. The max keeps a zero-sized window from dividing
    // by zero.
    float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, wh));
    float x = wx * sx - static_cast<float>(area.x), y = wy * sy - static_cast<float>(area.y);
    bool inside = x >= 0 && y >= 0 && x < static_cast<float>(area.w) && y < static_cast<float>(area.h);
    if (!inside && !clamp) return false;
    // After clamping, x lies in 0 to area.w - 1, and the flipped y below in 1 to area.h.
    x = std::clamp(x, 0.0f, static_cast<float>(area.w - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(area.h - 1));
    out = {x, static_cast<float>(area.h) - y};
    return true;
  }

  void SaveScreenshot() {
    std::string file = std::move(screenshot);
    screenshot.clear();
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    // The file's close is checked too: a full disk may only fail when the last bytes go out.
    if (SDL_RWops* out = ok ? SDL_RWFromFile(file.c_str(), "wb") : nullptr) {
      ok = IMG_SavePNG_RW(s, out, 0) == 0;
      ok = SDL_RWclose(out) == 0 && ok;
    } else {
      ok = false;
    }
    if (!ok) {
      screenshotOk = false;
      Log::Error("cannot save the screenshot " + file + ": " + SDL_GetError());
    } else {
      Log::Message("screenshot saved: " + file);
    }
    if (s) SDL_FreeSurface(s);
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  // The painter's textures belong to the renderer and its fonts to SDL_ttf, so it has to go before
  // either is shut down.
  impl_->painter.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  TTF_Quit();
  IMG_Quit();
  // Only what the window started: other parts of the game (sound) may have SDL subsystems of
  // their own.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& opt, std::string& error) {
  // The game decides about the screen saver (Screen::SetNeverSleep); touches are not mice.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Wayland without a runtime folder can only fail (and says so on stderr): with an X display
  // named and no Wayland one, X is the display.
#ifdef SDL_HINT_VIDEODRIVER
  if (!asked && SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  // SDL falls back on drivers that show nothing (offscreen, dummy) when no display answers;
  // a player asked for a window, so those count as no display unless asked for by name. A
  // loaded X server now and then turns a new connection away: a few tries before giving up.
  std::string drv;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display to open the game's window on (") + SDL_GetError() +
              "). Run it with --headless (e.g. keltrovia --headless --frames 600), or under a display such as xvfb-run.";
      continue;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    drv = driver ? driver : "";
    if ((drv != "offscreen" && drv != "dummy" && drv != "evdev") || (asked && drv == asked)) {
      error.clear();
      break;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display to open the game's window on (only SDL's '" + drv +
            "' driver answered). Run it with --headless (e.g. keltrovia --headless --frames 600), or under a display such as xvfb-run.";
  }
  if (!error.empty()) return nullptr;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    error = std::string("cannot start the picture and font libraries: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl->window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
  if (!impl->window) {
    error = std::string("cannot open the game's window: ") + SDL_GetError() + ". Run it with --headless instead.";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, 320, 180);
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = std::string("cannot draw into the game's window: ") + SDL_GetError();
    SDL_DestroyWindow(impl->window);
    return nullptr;
  }
  impl->painter = std::make_unique<Painter>(impl->renderer);
  if (!impl->painter->ResolveFonts(error)) {
    impl->painter.reset();
    SDL_DestroyRenderer(impl->renderer);
    SDL_DestroyWindow(impl->window);
    return nullptr;
  }
  impl->Fit();
  impl->fixedStep = opt.fixedStep;
  impl->drawEvery = opt.fixedStep ? std::max(1, opt.drawEvery) : 1;
  impl->last = SDL_GetPerformanceCounter();
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0) impl->pacer.SetDisplayRate(mode.refresh_rate);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(impl->renderer, &info);
  Log::Message(std::string("window (") + drv + "): " + std::to_string(impl->outW) + "x" + std::to_string(impl->outH) + ", renderer " +
               info.name + ", picture " + std::to_string(impl->area.w) + "x" + std::to_string(impl->area.h));
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

bool SdlBackend::PumpEvents() {
  Impl& m = *impl_;
  // Links handed to the opener: collect the finished ones.
  std::erase_if(m.openers, [](pid_t p) { int st; return ::waitpid(p, &st, WNOHANG) != 0; });
  if (Screen::neverSleep() != m.awake) {
    m.awake = Screen::neverSleep();
    if (m.awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
  SDL_Event e;
  bool running = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: running = false; break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: m.painter->ForgetTargets(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          m.Fit();
          TestSignals::Emit("window " + std::to_string(e.window.data1) + "x" + std::to_string(e.window.data2));
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::FeedHoverLeft();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m.minimised) {
          m.minimised = true;
          Application::NotifyPause(true);
        }
        if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && m.minimised) {
          m.minimised = false;
          Application::NotifyPause(false);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!m.minimised) { m.minimised = true; Application::NotifyPause(true); }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (m.minimised) { m.minimised = false; Application::NotifyPause(false); }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
        // A key held with Ctrl, Alt or the system key is the desktop's shortcut, not the game's.
        else if (char c = KeyCharacter(e.key.keysym.sym); c && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
          Input::FeedKey(c);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedBack();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Vec2 p;
          if (m.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), false, p)) Input::FeedPointerDown(p);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          // A mouse hovers where it rests over the picture; a held one drags on past its edge.
          Vec2 p;
          if (m.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false, p)) Input::FeedHover(p);
          else Input::FeedHoverLeft();
          if (Input::PointerHeld() && m.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), true, p))
            Input::FeedPointerMove(p);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && Input::PointerHeld()) {
          Vec2 p;
          m.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), true, p);
          Input::FeedPointerUp(p);
        }
        break;
      case SDL_MOUSEWHEEL: {
        float y = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        Input::FeedWheel(y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // A finger never hovers. The first finger down is the primary pointer until it lifts.
        Input::FeedHoverLeft();
        if (e.type == SDL_FINGERDOWN && !m.fingerDown) { m.finger = e.tfinger.fingerId; m.fingerDown = true; }
        else if (!m.fingerDown || e.tfinger.fingerId != m.finger) break;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m.window, &ww, &wh);
        Vec2 p;
        bool in = m.ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), e.type != SDL_FINGERDOWN, p);
        if (e.type == SDL_FINGERDOWN) {
          if (in) Input::FeedPointerDown(p);
          else m.fingerDown = false;
        } else if (e.type == SDL_FINGERMOTION) {
          Input::FeedPointerMove(p);
        } else {
          Input::FeedPointerUp(p);
          m.fingerDown = false;
        }
        break;
      }
      default: break;
    }
  }
  return running;
}

double SdlBackend::NextFrameDelta() {
  Impl& m = *impl_;
  // Hold the target frame rate (60 unless the game sets another); vsync, where the display
  // has it, paces the presents as well. A minimised window idles.
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  if (m.minimised) fps = std::min(fps, 10);
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double target = 1.0 / fps;
  if (m.fixedStep) return target;
  // Sleep in whole milliseconds (no spinning: a phone's battery matters more than a
  // millisecond of jitter). Until a picture has been shown there is no pace to hold: the first
  // one goes out as soon as it is made.
  for (bool shown = m.presents > 0; shown;) {
    double left = target - static_cast<double>(SDL_GetPerformanceCounter() - m.last) / freq;
    if (left < 0.001) break;
    SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - m.last) / freq;
  m.last = now;
  // Game time kept to real time when frames are slow; a lone stall (a drag of the window) is
  // not a leap in the game.
  const double step = m.pacer.Step(dt);
  if (auto rate = m.pacer.Report()) Log::Debug(*rate);
  return step;
}

void SdlBackend::Present(Engine& engine) {
  Impl& m = *impl_;
  if ((m.held || ++m.presents % m.drawEvery != 0) && m.screenshot.empty()) return;
  m.Fit();
  BuildPicture(engine, m.picture);
  SDL_RenderSetViewport(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  m.painter->Draw(m.picture, m.area);
  if (!m.screenshot.empty()) m.SaveScreenshot();
  SDL_RenderPresent(m.renderer);
}

void SdlBackend::OpenURL(const std::string& url) {
  // Only web and mail links, handed to the desktop's opener as one argument (no shell).
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  bool clean = std::none_of(url.begin(), url.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
  if (!scheme) {
    Log::Warning("not opening the link '" + url + "': only http, https and mailto links are opened");
    return;
  }
  if (!clean) {
    Log::Warning("not opening the link '" + PrintableLink(url) +
                 "': it holds a control character (a link must be percent-encoded)");
    return;
  }
#ifdef __EMSCRIPTEN__
  Log::Warning("cannot open the link " + url + ": the page opens links (WebBackend), not the window");
#else
  std::string prog = "xdg-open", arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("cannot open the link " + url + ": no xdg-open");
    return;
  }
  impl_->openers.push_back(pid);
#endif
}

std::string SdlBackend::DataFolder() const {
  // An empty XDG_DATA_HOME counts as unset, as the XDG rule says (SDL would build on it).
  if (const char* x = SDL_getenv("XDG_DATA_HOME"); x && !*x) ::unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath(nullptr, "keltrovia");
  if (!pref) {
    Log::Warning(std::string("no user data folder (") + SDL_GetError() + "); the game keeps its files in keltrovia-data");
    return "keltrovia-data";
  }
  std::string dir = pref;
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

void SdlBackend::SetFullscreen(bool on) {
  Impl& m = *impl_;
  if (on && !fullscreen() && !WindowManagerRuns(m.window)) {
    // Nobody would resize the window for SDL: it covers the display itself, and SDL's idea of
    // its size is then the real one.
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m.window)), &display) == 0) {
      SDL_GetWindowPosition(m.window, &m.windowed.x, &m.windowed.y);
      SDL_GetWindowSize(m.window, &m.windowed.w, &m.windowed.h);
      SDL_SetWindowBordered(m.window, SDL_FALSE);
      SDL_SetWindowPosition(m.window, display.x, display.y);
      SDL_SetWindowSize(m.window, display.w, display.h);
      m.coverFullscreen = true;
      m.Fit();
      return;
    }
  }
  if (!on && m.coverFullscreen) {
    m.coverFullscreen = false;
    SDL_SetWindowSize(m.window, m.windowed.w, m.windowed.h);
    SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
    SDL_SetWindowBordered(m.window, SDL_TRUE);
    m.Fit();
    return;
  }
  SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  m.Fit();
}

bool SdlBackend::fullscreen() const {
  return impl_->coverFullscreen ||
         (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::HoldPictures(bool on) { impl_->held = on; }

// Written by the next Present. A second request before then replaces the first, and an empty name
// cancels it.
void SdlBackend::RequestScreenshot(std::string file) { impl_->screenshot = std::move(file); }
bool SdlBackend::screenshotOk() const { return impl_->screenshotOk; }

void SdlBackend::SetReferenceDrawing(bool on) {
  impl_->painter->SetPath(on ? Painter::Path::Reference : Painter::Path::Batched);
}

void SdlBackend::SetKeepStill(bool on) { impl_->painter->SetKeepStill(on); }

SdlBackend::FrameCounts SdlBackend::lastFrameCounts() const {
  const DrawCounts& c = impl_->painter->counts();
  return {static_cast<int>(impl_->picture.commands.size()), c.drawCalls, c.textureSwitches, c.sprites, c.stillCommands,
          c.stillPainted, c.quadPixels};
}

void SdlBackend::SetRecordTriangles(bool on) {
  impl_->triangles.clear();
  impl_->painter->RecordTriangles(on ? &impl_->triangles : nullptr);
}

const std::vector<TriangleRun>& SdlBackend::lastFrameTriangles() const { return impl_->triangles; }

// In drawable pixels from the top left, unlike the bottom-left coordinates fed to Input.
Rect SdlBackend::pictureRect() const {
  const SDL_Rect& a = impl_->area;
  return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w), static_cast<float>(a.h)};
}

}  // namespace eng
