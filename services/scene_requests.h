#pragma once
// The one operation by which code outside the scene flow asks for a scene change: load a
// scene, as a back move or not. The scene manager answers these requests; while none is live,
// a request does nothing (and says so in the log).
#include "core/the_enum_manager.h"

class SceneRequests {
 public:
  virtual ~SceneRequests() = default;
  virtual void LoadScene(SCENE _scene, bool _isBack) = 0;

  // The live scene manager, or nullptr.
  static SceneRequests* Current() { return current_; }
  static void SetCurrent(SceneRequests* s) { current_ = s; }
  static void ClearIf(SceneRequests* s) { if (current_ == s) current_ = nullptr; }

 private:
  static inline SceneRequests* current_ = nullptr;
};
