#include "screens/my_scene_manager.h"

#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/test_signals.h"
#include "screens/loading.h"
#include "services/sfx.h"
#include "services/the_popup_manager.h"

MySceneManager::MySceneManager(ThePopupManager& host) : host_(&host) { SceneRequests::Current.Claim(this); }

void MySceneManager::LoadScene(SCENE eScene, bool _isback) {
  // A scene the game does not ship yet: say so, and leave the screen as it is rather than drop
  // the curtain over nothing and record a change that never happened.
  if (!eng::SceneManager::SceneExists(eng::EnumName(eScene))) {
    eng::Log::Error("scene manager: the game has no scene " + eng::EnumName(eScene));
    return;
  }
  PlaySfx(_isback ? SFX::ui_click_back : SFX::ui_click_next);
  if (Loading* cover = Loading::Instance.get()) cover->PlayLoading(true);
  // A paused battle is unpaused before it is left; the waits below are real time anyway.
  eng::Time::SetTimeScale(1);
  ThePopupManager* host = host_.get();
  if (!host || !host->StartCoroutine(IeLoadScene(eScene)))
    eng::Log::Error("scene manager: the popup manager is not running; cannot open " + eng::EnumName(eScene));
}

bool MySceneManager::isLoadingScene(SCENE eScene) const {
  return eng::SceneManager::ActiveSceneName() == eng::EnumName(eScene);
}

eng::Routine MySceneManager::IeLoadScene(SCENE eScene) {
  co_await eng::WaitRealSeconds(kCoverSeconds);
  eng::SceneManager::LoadScene(eng::EnumName(eScene));  // done at the end of this frame
  co_await eng::WaitRealSeconds(kAfterLoadSeconds);
  if (ThePopupManager* pm = host_.get()) pm->HideAllPopup();
  co_await eng::WaitRealSeconds(kAfterHideSeconds);
  if (Loading* cover = Loading::Instance.get()) cover->PlayLoading(false);
  CURRENT_SCENE = eScene;
  eng::TestSignals::Emit("scene shown " + eng::EnumName(eScene));
}

namespace {
[[maybe_unused]] const bool kSceneManagerRegistered = ThePopupManager::RegisterSceneManager(
    [](ThePopupManager& host) -> std::unique_ptr<SceneRequests> { return std::make_unique<MySceneManager>(host); });
}  // namespace
