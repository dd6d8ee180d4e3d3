#pragma once
// Stands in for the scene manager in tests of the screens that ask for scene changes: records
// what is asked for and answers as if the scene asked for last were open.
#include <utility>
#include <vector>

#include "core/scene_requests.h"
#include "platform/object.h"

struct SceneRecorder : eng::Object, SceneRequests {
  std::vector<std::pair<SCENE, bool>> loads;
  SCENE open = SCENE::Gameplay;
  void LoadScene(SCENE _scene, bool _isBack) override {
    loads.emplace_back(_scene, _isBack);
    open = _scene;
  }
  // Stands in from here on, in place of whichever scene manager was live.
  void TakeOver() {
    SceneRequests::Current.Release(SceneRequests::Current.get());
    SceneRequests::Current.Claim(this);
  }
  bool isLoadingScene(SCENE eScene) const override { return eScene == open; }
  SCENE CurrentScene() const override { return open; }
};
