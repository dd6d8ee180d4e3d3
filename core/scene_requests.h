#pragma once
// The scene flow as code outside the scene screens sees it: load a scene (as a back move or
// not), ask whether a scene is the one open, and which scene the last change reached. The
// scene manager answers these requests; while none is live, a request does nothing (and says
// so in the log).
#include "platform/live.h"
#include "core/the_enum_manager.h"

class SceneRequests {
 public:
  // The live implementer; absent while none is live.
  static inline eng::Live<SceneRequests> Current;
  virtual ~SceneRequests() = default;
  virtual void LoadScene(SCENE _scene, bool _isBack) = 0;
  // True when the engine's active scene is the one of that member (by its exact name).
  virtual bool isLoadingScene(SCENE eScene) const = 0;
  // The scene the most recent change finished loading (Gameplay until the first one).
  virtual SCENE CurrentScene() const = 0;
};
