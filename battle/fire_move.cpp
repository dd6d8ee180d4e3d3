#include "battle/fire_move.h"

#include <cmath>

#include "battle/the_obj_pooling_manager.h"
#include "core/the_event_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "services/sfx.h"

void FireMove::Reflect(eng::Fields& f) { f.Field("fSpeed", fSpeed); }

void FireMove::Play(eng::Vec2 _targetPos) {
  // Lets Play work even before Awake has run.
  if (!m_transform) m_transform = &transform();
  vTargetPos = _targetPos;
  vStartPos = _targetPos + kFromLanding;
  m_transform->SetPosition({vStartPos.x, vStartPos.y, 0});
  // Points along its path, head first.
  float angle = std::atan((vStartPos.y - vTargetPos.y) / (vStartPos.x - vTargetPos.x)) * 57.29578f - 90.0f;
  // The offset (5, 8) gives atan(8 / 5), about 58 degrees, so the angle is about -32.
  m_transform->SetEulerAngles({0, 0, angle});
  vCurrentPos = vStartPos;
  bPlay = true;
}

void FireMove::Update() {
  if (!bPlay) return;
  eng::Vec2 d = vTargetPos - vCurrentPos;
  float dist = d.Length(), step = fSpeed * eng::Time::deltaTime();
  vCurrentPos = dist <= step ? vTargetPos : vCurrentPos + d * (step / dist);
  m_transform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0});
  if (vCurrentPos != vTargetPos) return;
  bPlay = false;
  TheObjPoolingManager::Spawn(ITEMS_POOLING::Explosion_of_mine, [&](eng::GameObject& fx) {
    fx.transform().SetPosition({vTargetPos.x, vTargetPos.y, 0});
    fx.transform().SetLocalScale({1, 1, 1});
  });
  TheEventManager::PostPowerUpEvent(POWER_UP::fire_of_lord, vTargetPos);
  gameObject()->SetActive(false);
  PlaySfx(SFX::explosion);
}

KEL_REGISTER_COMPONENT(FireMove);
