#pragma once
// An enemy: released by a wave, walks its road, fights soldiers that block it, takes damage,
// and either dies paying coins or reaches the road's end costing hearts.
#include <cstdint>
#include <string>

#include "battle/health.h"
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"

class EnemyMove;
class EnemyAnimation;
class EnemiesData;
class Soldier;

class Enemy : public eng::Component {
 public:
  KEL_NESTED_ENUM(STATUS, Init, Moving, Attacking, Die, CompleteMission);

  ENEMY eEnemyID = ENEMY::enemy_bad;
  STATUS eStatus = STATUS::Init;
  bool ALIVE = false;
  std::string m_auEnemyDie;  // the death clip, "Audio/..."
  Health HEALTH;
  EnemyMove* m_EnemyMove = nullptr;
  EnemyAnimation* m_enemyAnimation = nullptr;
  eng::Transform* m_tranform = nullptr;
  eng::Ref<eng::GameObject> m_tranBodyPoint;
  eng::Ref<eng::GameObject> tranHPBar;
  eng::Ref<Soldier> CURRENT_SOLDIER_TARGET;
  EnemiesData* DATA = nullptr;
  bool bIsFreeze = false;
  int iIndexInGameplay = -1;  // its place in TheEnemyPooling's list of enemies in play; -1: none
  int iIndexInPool = -1;      // its place in its pool's list; -1: in no pool
  int iGridSlot = -1;         // its slot in TheEnemyPooling's grid; -1: not filed
  // When it was last switched on, counted over every enemy: area hits reach enemies in this
  // order, the order in which they once heard of them one by one.
  uint64_t iEnableOrder = 0;
  static inline uint64_t enableCount_ = 0;

  static constexpr float kPoisonTick = 1.0f;
  static constexpr float kExplosionReach = 0.65f;
  static constexpr float kFreezeReach = 3.0f;
  static constexpr int kFireDamage = 100;

  void SetStatus(STATUS s);
  bool isStatus(STATUS s) const { return eStatus == s; }
  eng::Vec2 GetCurrentPos() const { return transform().position().xy(); }
  bool isInGameplay() const;
  eng::Vec2 BodyPoint() const;
  eng::Vec3 BodyPoint3() const;  // with its depth

  void SetSoldierAttack(Soldier* soldier);
  void AttackSoldier();
  void HitPondOfPoison();
  void HitRocket(eng::Vec2 _pos, int _damage);
  void HandlePowerUp(POWER_UP _powerUp, eng::Vec2 _pos);
  void ExitFreezingMode();

  // The walking speed and the damage to soldiers, after the bought upgrades that lower them.
  float WalkingSpeed() const;
  int DamageToSoldier() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine PoisonTicks();
  void Park();
};
