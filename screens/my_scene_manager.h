#pragma once
// The one way to change scene: a click, the loading overlay covers the screen, the scene
// loads by its name, every popup closes and the overlay uncovers, all in real time so a paused
// battle can be left. The popup manager makes the one instance and keeps it as SCENE_MANAGER;
// the loading routine runs on the popup manager's object, which outlives every scene.
#include "platform/object.h"
#include "platform/routine.h"
#include "core/scene_requests.h"

class ThePopupManager;

class MySceneManager : public eng::Object, public SceneRequests {
 public:
  // The scene most recently loaded through this manager.
  SCENE CURRENT_SCENE = SCENE::Gameplay;

  explicit MySceneManager(ThePopupManager& host);
  void LoadScene(SCENE eScene, bool _isback) override;
  bool isLoadingScene(SCENE eScene) const override;
  SCENE CurrentScene() const override { return CURRENT_SCENE; }

  // The real-time waits of a change: while the overlay covers, after the load, after the
  // popups close.
  static constexpr float kCoverSeconds = 0.5f;
  static constexpr float kAfterLoadSeconds = 0.01f;
  static constexpr float kAfterHideSeconds = 0.05f;

 private:
  eng::Routine IeLoadScene(SCENE eScene);
  eng::Ref<ThePopupManager> host_;
};
