#pragma once
// The permanent upgrades bought with stars: one authored record per UPGRADE member. A bought
// record turns a number x into x * (1 + p/100) (`up`) or x * (1 - p/100) (`down`), in single
// precision; callers truncate toward zero where the number is whole.
//
// Properties are written as a pair of overloads: ACTIVED() reads, ACTIVED(v) writes.
#include <string>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"

class UpgradeConfig {
 public:
  UPGRADE eUpgrade = UPGRADE::Skill_MoreRangeForFireFromSky;
  FACTOR_TYPE eFactorType = FACTOR_TYPE::up;
  std::string strName;
  std::string strContent;
  bool bActived = false;
  int fValueConfig = 0;   // the percentage
  int fValueDefaul = 0;   // base value of the number it changes, where that number lives nowhere else
  std::string strUnit;
  STAR_TYPE eStarType = STAR_TYPE::white;
  int iStarPrice = 0;

  bool ACTIVED() const { return bActived; }
  // Stores the flag, writes it into the player record under the upgrade's member name, saves.
  void ACTIVED(bool value);

  // ACTIVED <- the flag stored in the player record (false when none is stored).
  void Init();
  // ACTIVED <- false.
  void Reset();

  float GetValueConfig_Standard() const { return static_cast<float>(fValueConfig); }
  float GetResuftValueConfig_Percent(float _OriginalValue) const;

  // `bActived` is run-time state mirrored from the player record, not authored.
  void Reflect(eng::Fields& f);
};

namespace DATA_CONFIG {

class UpgradeDataManager : public TheGeneric<UpgradeConfig> {
 public:
  using TheGeneric::Get;
  UpgradeConfig* Get(UPGRADE _upgrade) {
    return FindFirst(_upgrade, [](const UpgradeConfig& c) { return c.eUpgrade; });
  }
  void Init();
  void Reset();
  // The sum of iStarPrice over the bought records of that star colour.
  int GetTotalStarWasUsed(STAR_TYPE eStarKind) const;
};

}  // namespace DATA_CONFIG

// `x` with the record applied when it exists and is bought; unchanged otherwise.
float ApplyUpgrade(const UpgradeConfig* record, float x);
// The same for a whole number: the float result is truncated toward zero.
int ApplyUpgrade(const UpgradeConfig* record, int x);
