/*
 * Keeps each upgrade's bought flag in step with the player record and applies its percentage to a
 * number. Init pulls the flag from the record, and the ACTIVED setter pushes it back and asks for
 * a save. The manager runs these over its whole list.
 */
#include "core/config/upgrade_config.h"

#include "core/the_data_manager.h"

void UpgradeConfig::ACTIVED(bool value) {
  bActived = value;
  TheDataManager::THE_PLAYER_DATA.SetActiveOfUpgradeSystem(eng::EnumName(eUpgrade), value);
  SaveSharedRecord();
}

// Going through the setter also stores the value just read and asks for a save.
void UpgradeConfig::Init() { ACTIVED(TheDataManager::THE_PLAYER_DATA.GetActiveOfUpgradeSystem(eng::EnumName(eUpgrade))); }

void UpgradeConfig::Reset() { ACTIVED(false); }

float UpgradeConfig::GetResuftValueConfig_Percent(float _OriginalValue) const {
  // With fValueConfig 25, an original of 80 becomes 100 for `up` and 60 for `down`.
  const float p = static_cast<float>(fValueConfig) / 100.0f;
  switch (eFactorType) {
    case FACTOR_TYPE::up: return _OriginalValue * (1.0f + p);
    case FACTOR_TYPE::down: return _OriginalValue * (1.0f - p);
  }
  return 0.0f;
}

void UpgradeConfig::Reflect(eng::Fields& f) {
  f.Field("eUpgrade", eUpgrade);
  f.Field("eFactorType", eFactorType);
  f.Field("strName", strName);
  f.Field("strContent", strContent);
  f.Field("fValueConfig", fValueConfig);
  // Up to 100, a `down` factor stays between 0 and 1 and cannot flip the sign.
  f.Check(fValueConfig >= 0 && fValueConfig <= 100, "fValueConfig", "a percentage from 0 to 100");
  f.Field("fValueDefaul", fValueDefaul);
  f.Check(fValueDefaul >= 0, "fValueDefaul", "a base value of at least 0");
  f.Field("strUnit", strUnit);
  f.Field("eStarType", eStarType);
  f.Field("iStarPrice", iStarPrice);
  f.Check(iStarPrice >= 0, "iStarPrice", "a star price of at least 0");
}

namespace DATA_CONFIG {

void UpgradeDataManager::Init() {
  // Each record's setter asks for a save; the batch gathers them into one when it goes out of
  // scope.
  TheDataManager::SaveBatch batch;
  for (auto& r : MY_LIST) r.Init();
}

void UpgradeDataManager::Reset() {
  TheDataManager::SaveBatch batch;
  for (auto& r : MY_LIST) r.Reset();
}

int UpgradeDataManager::GetTotalStarWasUsed(STAR_TYPE eStarKind) const {
  int sum = 0;
  for (auto& r : MY_LIST)
    if (r.bActived && r.eStarType == eStarKind) sum += r.iStarPrice;
  return sum;
}

}  // namespace DATA_CONFIG

float ApplyUpgrade(const UpgradeConfig* record, float x) {
  if (!record || !record->bActived) return x;
  return record->GetResuftValueConfig_Percent(x);
}

int ApplyUpgrade(const UpgradeConfig* record, int x) {
  if (!record || !record->bActived) return x;
  return static_cast<int>(record->GetResuftValueConfig_Percent(static_cast<float>(x)));
}
