#include "battle/tower_records.h"

#include "core/config/tower_data.h"
#include "core/the_data_manager.h"
#include "core/config/text_keys.h"
#include "platform/localization.h"

namespace {
TheDataManager* Data() { return TheDataManager::Instance.get(); }
}  // namespace

TowerData* TowerRecordOf(TOWER _tower) {
  TheDataManager* d = Data();
  return d ? d->TOWER_DATA_MANAGER.Get(_tower) : nullptr;
}

// Reads the static player record, so unlike TowerRecordOf it needs no manager instance.
bool PlayerHasUnlocked(TOWER _tower) { return TheDataManager::THE_PLAYER_DATA.CheckUnlockTower(_tower); }

int PlayedLevelNumber() { return TheDataManager::THE_PLAYER_DATA.iCurrentLevel + 1; }

int RecordDamage(const TowerData* _data, TOWER_LEVEL _level) { return _data ? _data->GetDamage(_level) : 0; }
float RecordFireRate(const TowerData* _data, TOWER_LEVEL _level) { return _data ? _data->GetFireRate(_level) : 1.0f; }
float RecordRange(const TowerData* _data, TOWER_LEVEL _level) { return _data ? _data->GetRange(_level) : 0.0f; }
int RecordNumberOfBullet(const TowerData* _data, TOWER_LEVEL _level) {
  return _data ? _data->GetNumberOfBullet(_level) : 0;
}
int RecordPriceToBuild(const TowerData* _data, TOWER_LEVEL _level) {
  return _data ? _data->GetPriceToBuild(_level) : 0;
}
int RecordPriceToUpgrade(const TowerData* _data, TOWER_LEVEL _level) {
  return _data ? _data->GetPriceToUpgrade(_level) : 0;
}
int RecordPriceToSell(const TowerData* _data, TOWER_LEVEL _level) { return _data ? _data->GetPriceToSell(_level) : 0; }
std::string RecordName(const TowerData* _data) {
  return _data ? eng::Localization::TranslateRecord(text_keys::TowerName(_data->eTower), _data->strTowerName) : std::string();
}
std::string RecordIcon(const TowerData* _data) { return _data ? _data->sprIcon : std::string(); }
bool RecordUnlocked(const TowerData* _data) { return _data && _data->bUNLOCK(); }
int RecordLevelToUnlock(const TowerData* _data) { return _data ? _data->iLevelToUnlock : 0; }
void RecordUnlockWithLevel(TowerData* _data, int _level) {
  if (_data) _data->SetUnlockWithLevel(_level);
}
