#pragma once
// A reinforcement soldier of the guardian power-up: it walks to the nearest walking enemy in
// reach, fights it hand to hand, takes blows, and dies when its hit points run out or its life
// time ends. It reuses a tower's record (the `soldier` kind: damage, seconds between blows,
// search radius, hit points, walking speed), its stats and its repeating search and attack.
#include <string>

#include "battle/tower.h"
#include "platform/enum.h"

namespace eng {
class Animator;
}

class Soldier : public Tower {
 public:
  KEL_NESTED_ENUM(STATUS, Idiel, Moving, Attacking, Die);

  Soldier() : Tower(LevelLooks::Bodies) {}

  STATUS eStatus = STATUS::Idiel;
  std::string m_auSoundDie;  // "Audio/..."
  float fTimelife = 30;
  eng::Ref<eng::GameObject> m_tranRender;
  eng::Ref<eng::GameObject> m_tranHp;
  eng::Ref<eng::GameObject> m_tranOfBullet;  // reserved
  eng::Vec2 vDetalPos;
  eng::Vec2 vOldPos;
  eng::Ref<eng::Animator> m_animator;
  std::string m_aniMove = "walk", m_aniAttack = "attack", m_aniIdie = "idle", m_aniDie;
  int iCurrentHP = 0;
  eng::Ref<eng::GameObject> objBloodEff;
  eng::Ref<eng::GameObject> objBloodMark;
  eng::Vec3 vHpBar{1, 0.9f, 0};
  eng::Vec2 vTargetPos;
  eng::Vec3 vRight{0, 180, 0};
  eng::Vec3 vLeft{0, 0, 0};

  static constexpr float kReach = 1.0f;           // a blow lands only this close
  static constexpr eng::Vec3 kBloodRise{0, 0.3f, 0};
  static constexpr float kHealReach = 2.0f;
  static constexpr int kHealAmount = 30;

  void Init() override;
  using Tower::Attack;
  void Attack(Enemy* _enemy) override;
  void FindCurrentEnemy() override;

  // A blow received from an enemy.
  virtual void ReduceHP(int _damage);
  // Where the soldier stands; (1000, 1000) once it is gone.
  eng::Vec2 GetCurrentPos() const;

  void SetStatus(STATUS _status);
  void Die();
  void TimeLife();
  void MoveToEnemy(Enemy* _enemy);
  void MoveTo(eng::Vec2 _target);
  void ShowHpBar(eng::Transform* _bar, float _current, float _max);
  void SetMove(eng::Vec2 _pos);
  void Rotation(float _angle);
  void SkillAddMoreHP(eng::Vec2 _pos);

  // The life time with the bought life-time upgrades: each adds its percentage of `_base`.
  static float LifeTimeWithUpgrades(float _base);
  bool IsDead() const { return dead_; }

  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine IeHeal();
  void ShowBlood();
  void FreeGroupWhenLast();
  bool dead_ = false;
};
