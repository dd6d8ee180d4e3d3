#pragma once
// The one operation by which code outside the scene flow asks for a scene change: load a
// scene, as a back move or not. The scene manager answers these requests; while none is live,
// a request does nothing (and says so in the log).
#include "platform/live.h"
#include "core/the_enum_manager.h"

class SceneRequests {
 public:
  // The live implementer; absent while none is live.
  static inline eng::Live<SceneRequests> Current;
  virtual ~SceneRequests() = default;
  virtual void LoadScene(SCENE _scene, bool _isBack) = 0;
};
