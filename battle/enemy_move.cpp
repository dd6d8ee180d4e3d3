#include "battle/enemy_move.h"

#include "battle/enemy.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "core/the_game_status_manager.h"
#include "platform/templates.h"
#include "platform/time.h"

void EnemyMove::Awake() {
  m_transform = &transform();
  m_TranRender = transform().GetChild(0);
  m_enemy = GetComponent<Enemy>();
}

void EnemyMove::SetRoad(TheRoad* _road) {
  // No road given means the level's first one; if there is none either, the enemy stays where it
  // is.
  if (!_road) {
    TheLevel* level = TheLevel::Instance.get();
    if (level && !level->LIST_THE_ROAD.empty()) _road = level->LIST_THE_ROAD.front().get();
  }
  m_theRoad = _road;
  if (!_road) return;
  eng::Vec2 p = _road->PointAt(0);
  transform().SetPosition({p.x, p.y, 0});
}

void EnemyMove::Init() {
  iIndexTheRoad = 0;
  fMoveSpeed = m_enemy ? m_enemy->WalkingSpeed() : 0;
  TheRoad* road = m_theRoad.get();
  eng::Vec2 p = road ? road->GetPos(0) : transform().position().xy();
  // The first target is the starting point itself, so the first Move arrives at once, takes point
  // 1 as target and turns the body.
  vTargetPos = {p.x, p.y, 0};
  transform().SetPosition({p.x, p.y, 0});
}

void EnemyMove::Update() {
  if (TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing) && m_enemy &&
      m_enemy->isStatus(Enemy::STATUS::Moving))
    Move();
}

// Its enemy (for the status) and its transform (for the place).
void EnemyMove::LookAhead(int stage) const {
  if (stage != 0) return;
  __builtin_prefetch(m_enemy);
  __builtin_prefetch(m_transform);
}

void EnemyMove::Move() {
  eng::Vec3 pos = transform().position();
  vCurrentPos = pos;
  eng::Vec2 from = pos.xy(), to = vTargetPos.xy();
  eng::Vec2 d = to - from;
  float dist = d.Length(), step = fMoveSpeed * eng::Time::deltaTime();
  // A step of 0.5 at distance 2 covers a quarter of the way; a step that would overshoot lands
  // exactly on the point.
  eng::Vec2 next = dist <= step || dist == 0 ? to : from + d * (step / dist);
  vCurrentPos = {next.x, next.y, 0};
  if (eng::Vec2::Distance(next, to) < 1e-5f) {
    TheRoad* road = m_theRoad.get();
    if (road && iIndexTheRoad < road->iTotalPos - 1) {
      iIndexTheRoad += 1;
      eng::Vec2 t = road->GetPos(iIndexTheRoad);
      vTargetPos = {t.x, t.y, 0};
      Rotation();
    } else if (m_enemy) {
      m_enemy->SetStatus(Enemy::STATUS::CompleteMission);
      return;  // parked by the arrival; stays where the enemy now is
    }
  }
  // Depth follows height, so an enemy lower on the map lies nearer.
  vCurrentPos.z = vCurrentPos.y;
  transform().SetPosition(vCurrentPos);
}

void EnemyMove::Rotation() { Rotation(vCurrentPos.x > vTargetPos.x ? 180.0f : 0.0f); }

void EnemyMove::Rotation(float _yAngle) {
  if (m_TranRender) m_TranRender->SetLocalEulerAngles({0, _yAngle, 0});
}

KEL_REGISTER_COMPONENT(EnemyMove);
