// The static faces of the current engine: Time, Input, Screen, SceneManager, Application.
#include <cstdlib>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace eng {
namespace {
// These serve calls made while no engine is current, so the faces below need no null checks. What
// is written here stays here; nothing in these functions carries it over to an engine that becomes
// current later.
TimeState g_noTime;
InputState g_noInput;
TimeState& T() { return Engine::Current() ? Engine::Current()->time() : g_noTime; }
InputState& I() { return Engine::Current() ? Engine::Current()->input() : g_noInput; }
// Held outside the engine, so a value stays until the next setter call, even if the current engine
// changes.
int g_screenW = 1920, g_screenH = 1080;
bool g_neverSleep = false;
}  // namespace

namespace detail {
double ScaledNow() { return T().time; }
double RealNow() { return T().unscaled; }
long long FrameNow() { return T().frame; }
}  // namespace detail

float Time::deltaTime() { return T().delta; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
// Narrowed to float, which gets coarser as the clock grows: from 131072 seconds on, neighbouring
// values are 1/64 second apart, about one frame at 60 per second. Long measurements need
// timeExact.
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaled); }
double Time::timeExact() { return T().time; }
double Time::unscaledTimeExact() { return T().unscaled; }
float Time::timeScale() { return T().scale; }
// A negative scale is stored as 0, so time can be stopped but not run backwards: -2 becomes 0.
void Time::SetTimeScale(float s) { T().scale = s < 0 ? 0 : s; }
long long Time::frameCount() { return T().frame; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

bool Input::PointerPressed() { return I().pressed; }
bool Input::PointerReleased() { return I().released; }
bool Input::PointerHeld() { return I().held; }
Vec2 Input::PointerPosition() { return I().position; }
float Input::WheelDelta() { return I().wheel; }
bool Input::BackReleased() { return I().back; }
void Input::TakeBack() { I().back = false; }
bool Input::PointerOverUI() { return I().overUI; }
void Input::FeedPointerDown(Vec2 p) { auto& i = I(); i.pressed = true; i.held = true; i.position = p; }
void Input::FeedPointerMove(Vec2 p) { I().position = p; }
void Input::FeedPointerUp(Vec2 p) { auto& i = I(); i.released = true; i.held = false; i.position = p; }
void Input::FeedWheel(float d) { I().wheel += d; }
void Input::FeedBack() { I().back = true; }
void Input::MarkPointerOverUI() { I().overUI = true; }
bool Input::PointerHovers() { return I().hovers; }
namespace {
int KeyIndex(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  bool named = (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') || key == ' ';
  return named ? key : -1;
}
}  // namespace
bool Input::KeyPressed(char key) {
  int i = KeyIndex(key);
  return i >= 0 && I().keys.test(static_cast<size_t>(i));
}
bool Input::AnyKeyPressed() { return I().keys.any(); }
void Input::FeedKey(char key) {
  if (int i = KeyIndex(key); i >= 0) I().keys.set(static_cast<size_t>(i));
}
void Input::FeedHover(Vec2 p) { auto& i = I(); i.hovers = true; i.position = p; }
void Input::FeedHoverLeft() { I().hovers = false; }

int Screen::width() { return g_screenW; }
int Screen::height() { return g_screenH; }
// Sizes below 1 become 1, so code that divides by the width or height never meets zero.
void Screen::SetSize(int w, int h) { g_screenW = w > 0 ? w : 1; g_screenH = h > 0 ? h : 1; }
bool Screen::neverSleep() { return g_neverSleep; }
void Screen::SetNeverSleep(bool on) { g_neverSleep = on; }

void SceneManager::LoadScene(std::string_view name) {
  // Hands the engine a request and returns; without an engine the name is dropped.
  if (auto* e = Engine::Current()) e->RequestSceneLoad(std::string(name));
}
const std::string& SceneManager::ActiveSceneName() {
  // The result is a reference, so the empty answer needs storage that outlives the call.
  static const std::string none;
  return Engine::Current() ? Engine::Current()->activeScene() : none;
}
bool SceneManager::SceneExists(std::string_view name) { return Resources::Exists("Scenes/" + std::string(name)); }

std::string Application::version() { return KEL_VERSION; }
// Only raises a flag, the one isQuitting reads, so the code after this call still runs.
void Application::Quit() { if (auto* e = Engine::Current()) e->quitRequested = true; }
bool Application::isQuitting() { return Engine::Current() && Engine::Current()->quitRequested; }
void Application::OpenURL(const std::string& url) {
  Engine* e = Engine::Current();
  // Needs an engine and a backend; otherwise the link only reaches the log.
  if (e && e->backend()) e->backend()->OpenURL(url);
  else Log::Warning("no link opener: " + url);
}
void Application::NotifyPause(bool paused) { if (auto* e = Engine::Current()) e->BroadcastPause(paused); }
bool Application::isPaused() { return Engine::Current() && Engine::Current()->paused; }

}  // namespace eng
