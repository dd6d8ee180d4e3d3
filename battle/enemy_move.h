#pragma once
// Walks an enemy along its road at its speed, a little off the exact points so that enemies
// on one road spread out, and turns the body the way it walks.
#include "platform/math.h"
#include "platform/object.h"

class Enemy;
class TheRoad;

class EnemyMove : public eng::Component {
 public:
  eng::Transform* m_transform = nullptr;
  eng::Transform* m_TranRender = nullptr;  // the first child: the drawn body
  Enemy* m_enemy = nullptr;
  float fMoveSpeed = 0;
  eng::Ref<TheRoad> m_theRoad;
  int iIndexTheRoad = 0;
  eng::Vec3 vCurrentPos;
  eng::Vec3 vTargetPos;

  void SetRoad(TheRoad* _road);
  void Init();
  void Move();
  void Rotation();
  void Rotation(float _yAngle);

  void Awake() override;
  void Update() override;
  void LookAhead(int stage) const override;
};
