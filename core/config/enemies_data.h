#pragma once
// The configuration of one enemy kind: one authored record per ENEMY member.
#include <string>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"
#include "platform/reflect.h"

class EnemiesData {
 public:
  ENEMY eEnemy = ENEMY::enemy_bad;
  eng::TemplateRef objTemplate;  // the kind's template; the battle takes its own list instead
  std::string strName;
  std::string strContent;
  int iHeart = 1;                      // hearts lost when it reaches the road's end
  int iConfig_Damage = 0;              // damage to a soldier per attack
  float fConfig_RangeToAttack = 0;     // distance within which it attacks its soldier
  float fConfig_AttackSpeed = 1;       // seconds between attacks
  float fConfig_MoveSpeed = 1;         // world units per second
  int iConfig_BaseHp = 1;
  int iConfigCoin = 0;                 // coins paid when it is destroyed
  bool bIsInfantry = true;
  bool bIsAirForece = false;
  bool bIsBoss = false;
  int _currentHP = 0;
  float _currentSpeed = 0;

  // Hit points for wave number `iCurrentWave` (1-based) of `iMaxWave`, growing with the wave
  // and the difficulty mode of the player record; the first three levels are gentler.
  int GetHp(int iCurrentWave, int iMaxWave);
  float GetSpeed() {
    _currentSpeed = fConfig_MoveSpeed;
    return _currentSpeed;
  }

  void Reflect(eng::Fields& f);
};

namespace DATA_CONFIG {

class EnemyDataManager : public TheGeneric<EnemiesData> {
 public:
  using TheGeneric::Get;
  EnemiesData* Get(ENEMY _enemy) {
    return FindFirst(_enemy, [](const EnemiesData& e) { return e.eEnemy; });
  }
};

}  // namespace DATA_CONFIG
