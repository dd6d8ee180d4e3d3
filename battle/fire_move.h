#pragma once
// One fireball of the fire-from-the-sky power-up: it falls from above and to the right of its
// landing point, and on landing bursts, hurting the enemies around that point.
#include "platform/object.h"

class FireMove : public eng::Component {
 public:
  eng::Vec2 vStartPos, vTargetPos, vCurrentPos;
  float fSpeed = 12;  // world units per second
  bool bPlay = false;
  eng::Transform* m_transform = nullptr;

  static constexpr eng::Vec2 kFromLanding{5, 8};

  void Play(eng::Vec2 _targetPos);

  void Awake() override { m_transform = &transform(); }
  void Update() override;
  void Reflect(eng::Fields& f) override;
};
