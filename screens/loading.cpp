#include "screens/loading.h"

#include "platform/anim/animator.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/test_signals.h"

void Loading::Reflect(eng::Fields& f) {
  f.Field("m_animator", m_animator);
  f.Field("aniLoadingIn", aniLoadingIn);
  f.Field("aniLoadingOut", aniLoadingOut);
}

void Loading::Awake() {
  gameObject()->dontDestroyOnLoad = true;
  Instance.ClaimOrDestroy(this);
}

void Loading::OnDestroy() { Instance.Release(this); }

void Loading::PlayLoading(bool _bool) {
  eng::Animator* a = m_animator.get();
  if (!a) return;
  // Uncovering a screen the curtain does not cover (the first screen of a launch) would drop it
  // for a moment only to lift it: the screen stays as it is, and answers touches at once.
  if (!_bool && a->currentState() != aniLoadingIn) return;
  a->speed = kPlaySpeed;
  a->Play(_bool ? aniLoadingIn : aniLoadingOut);
  lifting_ = !_bool;
}

void Loading::Update() {
  eng::Animator* a = m_animator.get();
  if (!lifting_ || (a && a->isPlaying())) return;
  lifting_ = false;
  eng::TestSignals::Emit("cover lifted");
}

KEL_REGISTER_COMPONENT(Loading);
