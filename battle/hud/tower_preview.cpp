#include "battle/hud/tower_preview.h"

#include "battle/tower.h"
#include "battle/tower_records.h"

namespace {
void FillAt(const TowerData* _data, TOWER_LEVEL _level, TowerPreview& _out) {
  _out.eLevel = _level;
  _out.strName = RecordName(_data);
  _out.fRange = RecordRange(_data, _level);
  _out.iDamage = RecordDamage(_data, _level) * RecordNumberOfBullet(_data, _level);
  _out.fFireRate = RecordFireRate(_data, _level);
}
}  // namespace

bool BuyPreviewOf(TOWER _kind, eng::Vec3 _at, int _coins, TowerPreview& _out) {
  const TowerData* data = TowerRecordOf(_kind);
  if (!data) return false;
  _out = {};
  _out.eTower = _kind;
  FillAt(data, TOWER_LEVEL::level_1, _out);
  _out.bLocked = !PlayerHasUnlocked(_kind);
  _out.iPrice = _out.bLocked ? 0 : RecordPriceToBuild(data, TOWER_LEVEL::level_1);
  _out.bAffordable = !_out.bLocked && _coins >= _out.iPrice;
  _out.vAt = _at;
  return true;
}

bool UpgradePreviewOf(const Tower& _tower, int _coins, TowerPreview& _out) {
  if (!_tower.TOWER_DATA || _tower.eTowerLevel == TOWER_LEVEL::level_4) return false;
  _out = {};
  _out.eTower = _tower.eTower;
  FillAt(_tower.TOWER_DATA, static_cast<TOWER_LEVEL>(eng::Value(_tower.eTowerLevel) + 1), _out);
  _out.iPrice = _tower.PriceToUpgradeNow();
  _out.bAffordable = _coins >= _out.iPrice;
  _out.vAt = _tower.transform().position();
  return true;
}
