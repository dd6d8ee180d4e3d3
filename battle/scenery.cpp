#include "battle/scenery.h"

#include <algorithm>

#include "platform/draw/renderers.h"
#include "platform/templates.h"
#include "platform/time.h"

void CircleLight::Reflect(eng::Fields& f) { f.Field("m_spriteRenderer", m_spriteRenderer); }

void CircleLight::Update() {
  eng::SpriteRenderer* r = m_spriteRenderer.get();
  if (!r) return;
  _a = r->color.a;
  if (_a <= 0) return;
  _a = std::max(0.0f, _a - kFadePerSecond * eng::Time::deltaTime());
  r->color.a = _a;
}

void Rotation::Reflect(eng::Fields& f) {
  f.Field("m_trannRotation", m_trannRotation);
  f.Field("fSpeed", fSpeed);
  f.Field("bRightToLeft", bRightToLeft);
}

void Rotation::Update() {
  float step = fSpeed * eng::Time::deltaTime();
  vEuler.z += bRightToLeft ? step : -step;
  eng::GameObject* target = m_trannRotation ? m_trannRotation.get() : gameObject();
  target->transform().SetLocalEulerAngles(vEuler);
}

void ObjPos::Start() {
  m_tranform = &transform();
  for (int i = 0; i < m_tranform->childCount(); ++i) {
    m_tranChild = m_tranform->GetChild(i);
    vPosChild = m_tranChild->position();
    vPosChild.z = vPosChild.y;
    m_tranChild->SetPosition(vPosChild);
  }
}

KEL_REGISTER_COMPONENT(CircleLight);
KEL_REGISTER_COMPONENT(Rotation);
KEL_REGISTER_COMPONENT(ObjPos);
