#pragma once
// The loading overlay: a curtain that covers the screen while a scene changes and uncovers it
// afterwards. It lives on a Boot object that survives scene changes, since the loading
// routine still uses it after the new scene has loaded. Its two clips play by name, in real
// time.
#include <string>

#include "platform/live.h"
#include "platform/object.h"

namespace eng {
class Animator;
}

class Loading : public eng::Component {
 public:
  // The first overlay created; never replaced.
  static inline eng::Live<Loading> Instance;

  eng::Ref<eng::Animator> m_animator;
  std::string aniLoadingIn = "LoadingIn";    // the covering clip's name
  std::string aniLoadingOut = "LoadingOut";  // the uncovering clip's name

  static constexpr float kPlaySpeed = 2;

  // Covers (true) or uncovers (false) the screen; uncovering an uncovered screen does nothing.
  void PlayLoading(bool _bool);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;  // says when the curtain is fully up again
  void Reflect(eng::Fields& f) override;

 private:
  bool lifting_ = false;
};
