#pragma once
// The battle's projectiles, pooled objects: a tower takes one, calls Shot and activates it; it
// flies, and deactivates itself on arrival, which both delivers its effect and returns it to its
// pool. (The scenery's small moving pieces are in scenery.h.)
#include <array>
#include <string>

#include "battle/firing_tower.h"
#include "core/the_enum_manager.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class LineRenderer;
class SpriteRenderer;
}  // namespace eng
class Enemy;
class Tower;

// The arc of arrows, stones, rockets and flasks: a quadratic Bezier curve whose control point
// stands `_high` above the midpoint.
class Bezier {
 public:
  static inline eng::Vec2 vBezier;  // the last result
  static inline eng::Vec2 vHigh;    // the last control point
  static eng::Vec2 GetBezier(eng::Vec2 _from, eng::Vec2 _to, float _time, float _high);
};

class BulletBezier : public eng::Component {
 public:
  eng::Transform* m_tranform = nullptr;
  eng::GameObject* m_obj = nullptr;
  eng::Ref<Enemy> m_enemy;
  eng::Vec2 vStartPos;
  float fSpeed = 1;
  bool bShot = false;
  float fHigh = 1;
  bool bIsBulletPosion = false;
  eng::Vec2 vCurrentPos;
  eng::Vec2 vEnemyPos;
  float _time = 0;

  static constexpr float kFlaskLinger = 0.3f;

  void Shot(eng::Vec2 _startpos, Enemy* _enemy, Tower* _tower);
  virtual void HitEnemy();
  virtual void Rotation(eng::Vec2 _f, eng::Vec2 _t) {}
  void Destroy();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(eng::Fields& f) override;

 protected:
  // What happens on arrival (the object has just deactivated itself).
  virtual void Arrive() {}
  // The damage of the firing tower's record at its level now; when the tower is gone, of the
  // record and level it had when it fired.
  int DamageOfTower() const;
  FiringTower fired_;
};

class BulletArcher : public BulletBezier {
 public:
  bool bAllowShowDetail = false;
  float xDis = 0, yDis = 0;
  float alphal = 0;
  eng::Vec3 _qua;
  bool bIsArcher = false;
  bool bIsRocket = false;
  eng::Ref<eng::GameObject> objExplosion;
  eng::Ref<eng::GameObject> _detailOfBow;

  static constexpr float kArmAfter = 1.0f;

  void Rotation(eng::Vec2 _f, eng::Vec2 _t) override;
  void AllowShowDetail() { bAllowShowDetail = true; }

  void OnEnable() override;
  void Reflect(eng::Fields& f) override;

 protected:
  void Arrive() override;
};

class BulletStone : public BulletBezier {
 public:
  bool bAllowShowCrackHole = false;

  void AllowShowCrackHole() { bAllowShowCrackHole = true; }
  void OnEnable() override;

 protected:
  void Arrive() override;
};

// The magic bolt: flies straight at its speed and hits when it reaches the target.
class BulletMove : public eng::Component {
 public:
  eng::Transform* m_tranform = nullptr;
  eng::GameObject* m_obj = nullptr;
  eng::Ref<Enemy> m_enemy;
  float fSpeed = 6;
  bool bShot = false;
  eng::Vec2 vCurrentPos;
  eng::Vec2 vEnemyPos;

  void Shot(eng::Vec2 _startpos, Enemy* _enemy, Tower* _tower);
  void HitEnemy();

  void Awake() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  FiringTower fired_;
};

// A plain projectile flying to a point (no tower fires it).
class TheBullet : public eng::Component {
 public:
  eng::Transform* m_transform = nullptr;
  float fSpeed = 5;
  eng::Vec2 vCurrentPos;
  eng::Vec2 vTargetPos;

  void Shot(eng::Vec2 _target);
  void Awake() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  bool flying_ = false;
};

// A beam from its start position to its target while the target is in play (no tower fires it).
class BulletLaser : public eng::Component {
 public:
  eng::Ref<eng::LineRenderer> m_lineRenderer;
  eng::Ref<Enemy> m_enemy;
  eng::Vec2 vStarPos;
  bool bAllowShot = false;
  eng::Vec2 vEnemyPos;

  static constexpr float kDepth = -10.0f;

  void Shot(Enemy* _enemy);
  void DrawLine();
  void StopShot();
  void Update() override;
  void Reflect(eng::Fields& f) override;
};

// One electric arc of the thunder tower, drawn as a two-point line for a moment.
class TheElectric : public eng::Component {
 public:
  eng::LineRenderer* m_lineRenderer = nullptr;
  eng::GameObject* objLineRender = nullptr;
  std::array<eng::Vec2, 2> LIST_POS{};

  static constexpr float kShowFor = 0.13f;

  void ShowElectric(eng::Vec2 _enemy);
  void TurnOffLine();
  void Awake() override;
};
