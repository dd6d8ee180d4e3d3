#pragma once
// The configuration of one tower kind (and of the reinforcement soldier): per-level stats,
// the price rules and the unlock rule. Every number a tower uses in battle comes from here,
// with the permanent upgrades the player bought applied. Arithmetic is single precision and
// truncates toward zero at each whole-number step, so prices come out the same everywhere.
//
// Properties are written as a pair of overloads: bUNLOCK() reads, bUNLOCK(v) writes.
#include <string>
#include <vector>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"
#include "platform/reflect.h"

class UpgradeConfig;

class TowerData {
 public:
  TOWER eTower = TOWER::tower_soldier;
  std::string sprIcon;            // sprite resource path of the kind's icon
  eng::TemplateRef objTemplate;   // the kind's own template (the battle builds from the pools)
  std::string strTowerName;
  std::string strContent;
  std::vector<int> LIST_DAMAGE;        // one entry per TOWER_LEVEL
  std::vector<float> LIST_FIRE_RATE;   // seconds between two attacks
  std::vector<float> LIST_RANGE;       // attack radius in world units
  std::vector<int> NUMBER_OF_BULLET;
  int iBasePriceToBuild = 0;
  bool bCanKillInfantry = true;
  bool bCanKillAirforce = false;
  int _unitPrice_Damage = 1;
  int _unitPrice_Range = 15;
  int _unitPrice_FireRate = 20;
  int iLevelToUnlock = 0;
  int iPriceToUnlock_gem = 0;
  int iHp = 0;
  float fSpeedMove = 0;

  static constexpr int kLevels = 4;

  int GetDamage(TOWER_LEVEL _level) const;
  float GetFireRate(TOWER_LEVEL _level) const;
  float GetRange(TOWER_LEVEL _level) const;
  int GetNumberOfBullet(TOWER_LEVEL _level) const;
  int GetPriceToBuild(TOWER_LEVEL _level) const;
  int GetPriceToUpgrade(TOWER_LEVEL _level) const;
  int GetPriceToSell(TOWER_LEVEL _level) const;
  int GetHp() const;

  // The kind's own upgrade records (nullptr for the soldier kinds or a missing record).
  const UpgradeConfig* GetUpgradeConfig_Damage() const;
  const UpgradeConfig* GetUpgradeConfig_Range() const;
  const UpgradeConfig* GetUpgradeConfig_PriceBuild() const;

  // The player record's unlock flag. Writing a different value sets it, saves and posts
  // OnUpdateBoardInfo; writing the same value does nothing.
  bool bUNLOCK() const;
  void bUNLOCK(bool v);
  // The same flag; writing always sets it and saves, and posts nothing (the shop posts its own).
  bool IsUnlocked() const { return bUNLOCK(); }
  void IsUnlocked(bool v);

  void SetUnlockWithLevel(int _level);
  void Init();
  void Reset();

  void Reflect(eng::Fields& f);

 private:
  // The per-level entry, or 0 (with an error logged) for a level outside the four entries.
  template <class V>
  V At(const std::vector<V>& list, TOWER_LEVEL level, const char* what) const;
};

namespace DATA_CONFIG {

class TowerDataManager : public TheGeneric<TowerData> {
 public:
  using TheGeneric::Get;
  TowerData* Get(TOWER _tower) {
    return FindFirst(_tower, [](const TowerData& t) { return t.eTower; });
  }
  void Init();
  void Reset();
};

}  // namespace DATA_CONFIG
