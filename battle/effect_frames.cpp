#include "battle/effect_frames.h"

#include <algorithm>

#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/templates.h"
#include "platform/time.h"

void EffectFrames::Reflect(eng::Fields& f) {
  f.Field("m_render", m_render);
  f.Field("LIST_SPRITE", LIST_SPRITE);
  for (auto& s : LIST_SPRITE) f.Check(eng::Sprites::Exists(s), "LIST_SPRITE", eng::Sprites::Expectation(s));
  f.Field("fFrameTime", fFrameTime);
  f.Field("bLoop", bLoop);
  f.Field("fDuration", fDuration);
  f.Field("fStartScale", fStartScale);
  f.Field("fEndScale", fEndScale);
  f.Field("fStartAlpha", fStartAlpha);
  f.Field("fEndAlpha", fEndAlpha);
  f.Field("fDelayFade", fDelayFade);
  f.Field("fRiseY", fRiseY);
  // Apply divides by both times.
  f.Check(fFrameTime > 0, "fFrameTime", "a frame time above 0 seconds");
  f.Check(fDuration > 0, "fDuration", "a duration above 0 seconds");
}

void EffectFrames::OnEnable() {
  age_ = 0;
  Apply(true);
}

void EffectFrames::Update() {
  age_ += eng::Time::deltaTime();
  Apply(false);
}

void EffectFrames::Apply(bool restart) {
  eng::SpriteRenderer* r = m_render.get();
  if (!r) return;
  if (!haveBase_) {
    baseY_ = r->transform().localPosition.y;
    haveBase_ = true;
  }
  if (!LIST_SPRITE.empty()) {
    auto n = static_cast<long>(LIST_SPRITE.size());
    long i = static_cast<long>(age_ / fFrameTime);
    i = bLoop ? i % n : std::min(i, n - 1);
    r->sprite = LIST_SPRITE[static_cast<size_t>(i)];
  }
  float k = std::clamp((age_ - fDelayFade) / fDuration, 0.0f, 1.0f);
  if (restart || fStartScale != fEndScale) {
    float s = fStartScale + (fEndScale - fStartScale) * k;
    r->transform().SetLocalScale({s, s, s});
  }
  if (restart || fStartAlpha != fEndAlpha) r->color.a = fStartAlpha + (fEndAlpha - fStartAlpha) * k;
  if (restart || fRiseY != 0) {
    eng::Vec3 p = r->transform().localPosition;
    p.y = baseY_ + fRiseY * k;
    r->transform().SetLocalPosition(p);
  }
}

KEL_REGISTER_COMPONENT(EffectFrames);
