#include "services/the_platform_manager.h"

#include "core/config/game_tables.h"
#include "core/the_data_manager.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/templates.h"

KEL_REGISTER_COMPONENT(ThePlatformManager);
KEL_REGISTER_COMPONENT(FixScreen);
KEL_REGISTER_COMPONENT(FixScreenOfCamera);
KEL_REGISTER_COMPONENT(CameraBlack);
KEL_REGISTER_COMPONENT(TheTextSizeManager);
KEL_REGISTER_COMPONENT(OpenLink);

void ThePlatformManager::Reflect(eng::Fields& f) { f.Field("CHOOSING_MODE", CHOOSING_MODE); }

void ThePlatformManager::Awake() {
  // The manager leaves its lifetime to where it is placed: Boot puts it on the data manager's
  // object, so it lives as long as the record whose test mode it sets.
  if (!Instance.ClaimOrDestroy(this)) return;
  std::vector<eng::LoadError> errors;
  if (!ConfigTables::LoadPlatforms(INFO_MANAGER, errors))
    for (auto& e : errors) eng::Log::Error("configuration table: " + e.ToString());
  thisGameInfo = INFO_MANAGER.Get(PLATFORM::android);
}

PLATFORM ThePlatformManager::RunningPlatform() {
#if defined(__ANDROID__)
  return PLATFORM::android;
#elif defined(__EMSCRIPTEN__)
  return PLATFORM::webgl;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return PLATFORM::ios;
#else
  return PLATFORM::standalone;
#endif
}

const InfoGame* ThePlatformManager::RunningPlatformInfo() {
  const InfoGame* own = INFO_MANAGER.Get(RunningPlatform());
  return own ? own : thisGameInfo;
}

void ThePlatformManager::Start() {
  if (Instance.get() != this) return;
  // TESTING_MODE keeps its earlier value for 0.2 seconds after Start, while the level count is
  // taken at once.
  Invoke("Init", 0.2f, [this] { Init(); });
  CountTotalLevel();
}

void ThePlatformManager::OnDestroy() { Instance.Release(this); }

void ThePlatformManager::Init() {
  switch (CHOOSING_MODE) {
    case MODE::Release: TheDataManager::THE_PLAYER_DATA.TESTING_MODE = false; break;
    case MODE::Testting: TheDataManager::THE_PLAYER_DATA.TESTING_MODE = true; break;
  }
}

void ThePlatformManager::CountTotalLevel() {
  if (int n = CountLevelTemplates(); n > 0) TOTAL_LEVEL_IN_GAME = n;
}

int ThePlatformManager::CountLevelTemplates() {
  // n is the count so far and n + 1 the level tried next. With levels 1, 2 and 4 present the
  // result is 2, since the gap ends the run.
  int n = 0;
  while (n < kMaxLevels && eng::Resources::Exists("Levels/LEVEL_" + std::to_string(n + 1))) ++n;
  return n;
}

void FixScreen::Awake() {
  eng::GameObject* go = eng::GameObject::Find("Main Camera");
  m_MainCamera = go ? go->GetComponent<eng::Camera>() : nullptr;
  if (!m_MainCamera) {
    eng::Log::Warning("FixScreen: no camera on an object named \"Main Camera\"");
    return;
  }
  // A size of 5 gives a width value of 8.89. On a 4:3 screen, dividing by 1.333 sets the size to
  // 6.67: a taller view of the same width. At 16:9 the size comes back as 5.
  _defaulWidth = m_MainCamera->orthographicSize * (16.0f / 9.0f);
  m_MainCamera->orthographicSize = _defaulWidth / m_MainCamera->aspect();
}

void FixScreenOfCamera::Start() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam) return;
  // The casts matter: 750 / 1000 in integers would be 0. On a 1000 by 750 screen h is 0.5625 /
  // 0.75 = 0.75, and the band starts at 0.125.
  const float h = 0.5625f / (static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width()));
  cam->rect = {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
}

void CameraBlack::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  gameObject()->dontDestroyOnLoad = true;
}

void CameraBlack::OnDestroy() { Instance.Release(this); }

void TheTextSizeManager::TEXT_SIZE::Reflect(eng::Fields& f) {
  f.Field("txtText", txtText);
  f.Field("iFontSize", iFontSize);
  f.Check(iFontSize >= 1, "iFontSize", "a divisor of at least 1");
}

void TheTextSizeManager::Reflect(eng::Fields& f) { f.Field("LIST_TEXT", LIST_TEXT); }

void TheTextSizeManager::Start() {
  // Integer division: a width of 1280 with divisor 20 gives size 64. Entries with no text or a
  // divisor below 1 are skipped, which also prevents division by zero.
  for (auto& t : LIST_TEXT)
    if (t.txtText && t.iFontSize > 0) t.txtText->fontSize = eng::Screen::width() / t.iFontSize;
}

void OpenLink::Reflect(eng::Fields& f) { f.Field("urlAbrir", urlAbrir); }

void OpenLink::Awake() {
  if (!urlAbrir.empty()) return;
  if (ThePlatformManager* pm = ThePlatformManager::Instance.get())
    if (const InfoGame* g = pm->RunningPlatformInfo()) urlAbrir = g->strLinkLike;
}

void OpenLink::openLink() {
  if (urlAbrir.empty()) {
    eng::Log::Warning("OpenLink: no link to open");
    return;
  }
  eng::Application::OpenURL(urlAbrir);
}
