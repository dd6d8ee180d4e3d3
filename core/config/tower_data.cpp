/*
 * Turns a tower kind's authored per-level numbers into the damage, range, rate and prices used in
 * play, and manages its unlock flag. The stat getters fetch an entry through At and pass it to
 * ApplyUpgrade with the matching upgrade record. Upgrade and sell prices are both derived from
 * GetPriceToBuild, so a change there moves all three. The unlock flag lives in the shared player
 * record, not in TowerData, and both of its writers save after changing it.
 */
#include "core/config/tower_data.h"

#include "core/config/upgrade_config.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/log.h"

namespace {
// Gives nullptr when the data manager does not exist yet or has no such record, so the getters'
// callers must allow for null.
const UpgradeConfig* Upgrade(UPGRADE u) {
  TheDataManager* dm = TheDataManager::Instance.get();
  return dm ? dm->UPGRADE_DATA_MANAGER.Get(u) : nullptr;
}

struct KindUpgrades {
  UPGRADE damage, range, price;
};
// The kind's own damage, range and build-price records; false for the soldier kinds.
bool UpgradesOf(TOWER t, KindUpgrades& out) {
  switch (t) {
    case TOWER::tower_magic:
      out = {UPGRADE::TowerMagic_MoreDamage, UPGRADE::TowerMagic_MoreRange, UPGRADE::TowerMagic_ReducePriceToBuild};
      return true;
    case TOWER::tower_archer:
      out = {UPGRADE::TowerArcher_MoreDamage, UPGRADE::TowerArcher_MoreRange, UPGRADE::TowerArcher_ReducePriceToBuild};
      return true;
    case TOWER::tower_cannonner:
      out = {UPGRADE::TowerCannonner_MoreDamage, UPGRADE::TowerCannonner_MoreRange,
             UPGRADE::TowerCannonner_ReducePriceToBuild};
      return true;
    case TOWER::tower_gunmen:
      out = {UPGRADE::TowerGunmen_MoreDamage, UPGRADE::TowerGunmen_MoreRange, UPGRADE::TowerGunmen_ReducePriceToBuild};
      return true;
    case TOWER::tower_poison:
      out = {UPGRADE::TowerPoison_MoreDamage, UPGRADE::TowerPoison_MoreRange, UPGRADE::TowerPoison_ReducePriceToBuild};
      return true;
    case TOWER::tower_rocket_laucher:
      out = {UPGRADE::TowerRocketLaucher_MoreDamage, UPGRADE::TowerRocketLaucher_MoreRange,
             UPGRADE::TowerRocketLaucher_ReducePriceToBuild};
      return true;
    case TOWER::tower_thunder:
      out = {UPGRADE::TowerThunder_MoreDamage, UPGRADE::TowerThunder_MoreRange,
             UPGRADE::TowerThunder_ReducePriceToBuild};
      return true;
    // Leaves out unset, so callers may read it only after a true result. A new tower kind needs
    // its own case above, or its damage, range and build-price upgrades will not be found.
    default: return false;
  }
}
}  // namespace

template <class V>
V TowerData::At(const std::vector<V>& list, TOWER_LEVEL level, const char* what) const {
  // The level's numeric value is the list index, so entries must be authored in level order.
  int i = eng::Value(level);
  if (i < 0 || i >= static_cast<int>(list.size())) {
    eng::Log::Error("tower record " + eng::EnumName(eTower) + ": no " + what + " entry for level index " +
                    std::to_string(i));
    return V{};
  }
  return list[static_cast<size_t>(i)];
}

const UpgradeConfig* TowerData::GetUpgradeConfig_Damage() const {
  KindUpgrades k;
  return UpgradesOf(eTower, k) ? Upgrade(k.damage) : nullptr;
}
const UpgradeConfig* TowerData::GetUpgradeConfig_Range() const {
  KindUpgrades k;
  return UpgradesOf(eTower, k) ? Upgrade(k.range) : nullptr;
}
const UpgradeConfig* TowerData::GetUpgradeConfig_PriceBuild() const {
  KindUpgrades k;
  return UpgradesOf(eTower, k) ? Upgrade(k.price) : nullptr;
}

int TowerData::GetDamage(TOWER_LEVEL _level) const {
  return ApplyUpgrade(GetUpgradeConfig_Damage(), At(LIST_DAMAGE, _level, "damage"));
}

float TowerData::GetFireRate(TOWER_LEVEL _level) const {
  // Attack speed has a single upgrade record shared by all kinds, unlike damage and range, which
  // have one per kind.
  return ApplyUpgrade(Upgrade(UPGRADE::Other_MoreAttackSpeedForAllTower), At(LIST_FIRE_RATE, _level, "fire rate"));
}

float TowerData::GetRange(TOWER_LEVEL _level) const {
  return ApplyUpgrade(GetUpgradeConfig_Range(), At(LIST_RANGE, _level, "range"));
}

int TowerData::GetNumberOfBullet(TOWER_LEVEL _level) const { return At(NUMBER_OF_BULLET, _level, "bullet"); }

int TowerData::GetPriceToBuild(TOWER_LEVEL _level) const {
  // From the authored values, not the upgraded ones; each product truncated on its own.
  const int bullets = At(NUMBER_OF_BULLET, _level, "bullet");
  const int damage = At(LIST_DAMAGE, _level, "damage");
  const float range = At(LIST_RANGE, _level, "range");
  const float rate = At(LIST_FIRE_RATE, _level, "fire rate");
  // At returns 0 for a missing entry, so the zero test avoids a division by zero and drops the
  // rate's share of the price.
  const float perSecond = rate != 0.0f ? 1.0f / rate : 0.0f;
  // With unit prices 1, 15 and 20, two bullets of 10 damage cost 20, a range of 2.5 costs 37 (37.5
  // truncated) and 0.5 seconds between attacks costs 40, making 97.
  int p = bullets * damage * _unitPrice_Damage + static_cast<int>(range * static_cast<float>(_unitPrice_Range)) +
          static_cast<int>(perSecond * static_cast<float>(_unitPrice_FireRate));
  // The kind's own reduction is applied first and the one for all towers then works on its result;
  // swapping them could change the rounding.
  p = ApplyUpgrade(GetUpgradeConfig_PriceBuild(), p);
  p = ApplyUpgrade(Upgrade(UPGRADE::Other_ReducePriceTowerToBuildForAllTower), p);
  // The base price is added after both reductions, so upgrades never lower it: a base of 50 and an
  // unreduced 97 give 147.
  return iBasePriceToBuild + p;
}

// Scales the build price of the level passed in by a factor for that level. At level_1 a build
// price of 147 gives 132 (132.3 truncated).
int TowerData::GetPriceToUpgrade(TOWER_LEVEL _level) const {
  float f = 1.2f;
  switch (_level) {
    case TOWER_LEVEL::level_1: f = 0.9f; break;
    case TOWER_LEVEL::level_2: f = 1.5f; break;
    case TOWER_LEVEL::level_3: f = 2.0f; break;
    default: f = 1.2f; break;
  }
  return static_cast<int>(f * static_cast<float>(GetPriceToBuild(_level)));
}

int TowerData::GetPriceToSell(TOWER_LEVEL _level) const {
  // Pays back 45 percent of the build price at this level, truncated: 147 gives 66. Because that
  // price includes reductions, buying a price upgrade also lowers the refund.
  return static_cast<int>(static_cast<float>(GetPriceToBuild(_level)) * 0.45f);
}

int TowerData::GetHp() const { return ApplyUpgrade(Upgrade(UPGRADE::Reinforcement_MoreHp), iHp); }

bool TowerData::bUNLOCK() const { return TheDataManager::THE_PLAYER_DATA.CheckUnlockTower(eTower); }

void TowerData::bUNLOCK(bool v) {
  // Leaving early on an unchanged value avoids a needless save and event.
  if (v == bUNLOCK()) return;
  TheDataManager::THE_PLAYER_DATA.SetUnlockTower(eTower, v);
  SaveSharedRecord();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

// Has no early return and posts nothing, so the caller must announce the change itself.
void TowerData::IsUnlocked(bool v) {
  TheDataManager::THE_PLAYER_DATA.SetUnlockTower(eTower, v);
  SaveSharedRecord();
}

// Only ever unlocks: a kind already bought stays open at a lower level. With iLevelToUnlock 5,
// level 4 changes nothing and level 5 opens it.
void TowerData::SetUnlockWithLevel(int _level) {
  if (!bUNLOCK() && iLevelToUnlock <= _level) bUNLOCK(true);
}

void TowerData::Init() {
  SetUnlockWithLevel(TheDataManager::THE_PLAYER_DATA.GetCurrentLevelOfPlayer());
  // The unit prices are not read by Reflect, so these assignments replace whatever they held; keep
  // them equal to the defaults in the class.
  _unitPrice_Damage = 1;
  _unitPrice_Range = 15;
  _unitPrice_FireRate = 20;
}

// Goes through bUNLOCK, so a kind that is already locked causes no save or event. Kinds earned by
// level stay locked until SetUnlockWithLevel runs again, for example through Init.
void TowerData::Reset() { bUNLOCK(false); }

void TowerData::Reflect(eng::Fields& f) {
  f.Field("eTower", eTower);
  f.Field("sprIcon", sprIcon);
  f.Field("objTemplate", objTemplate);
  f.Field("strTowerName", strTowerName);
  f.Check(!strTowerName.empty(), "strTowerName", "a display name");
  f.Field("strContent", strContent);
  // At indexes these lists by level, so a shorter list would make some level read as 0.
  auto four = [&f](size_t n, const char* name) { f.Check(n == kLevels, name, "exactly four entries, one per tower level"); };
  f.Field("LIST_DAMAGE", LIST_DAMAGE);
  four(LIST_DAMAGE.size(), "LIST_DAMAGE");
  for (int d : LIST_DAMAGE) f.Check(d >= 0, "LIST_DAMAGE", "damage of at least 0");
  f.Field("LIST_FIRE_RATE", LIST_FIRE_RATE);
  four(LIST_FIRE_RATE.size(), "LIST_FIRE_RATE");
  // Zero is refused because GetPriceToBuild divides by this value.
  for (float r : LIST_FIRE_RATE) f.Check(r > 0.0f && r <= 60.0f, "LIST_FIRE_RATE", "seconds between attacks above 0 and at most 60");
  f.Field("LIST_RANGE", LIST_RANGE);
  four(LIST_RANGE.size(), "LIST_RANGE");
  for (float r : LIST_RANGE) f.Check(r >= 0.0f && r <= 20.0f, "LIST_RANGE", "a range from 0 to 20 world units");
  f.Field("NUMBER_OF_BULLET", NUMBER_OF_BULLET);
  four(NUMBER_OF_BULLET.size(), "NUMBER_OF_BULLET");
  for (int b : NUMBER_OF_BULLET) f.Check(b >= 1 && b <= 20, "NUMBER_OF_BULLET", "1 to 20 bullets per attack");
  f.Field("iBasePriceToBuild", iBasePriceToBuild);
  f.Check(iBasePriceToBuild >= 0, "iBasePriceToBuild", "a price of at least 0");
  f.Field("bCanKillInfantry", bCanKillInfantry);
  f.Field("bCanKillAirforce", bCanKillAirforce);
  f.Field("iLevelToUnlock", iLevelToUnlock);
  f.Check(iLevelToUnlock >= 0, "iLevelToUnlock", "a level number of at least 0");
  f.Field("iPriceToUnlock_gem", iPriceToUnlock_gem);
  f.Check(iPriceToUnlock_gem >= 0, "iPriceToUnlock_gem", "a gem price of at least 0");
  f.Field("iHp", iHp);
  f.Check(iHp >= 0, "iHp", "hit points of at least 0");
  f.Field("fSpeedMove", fSpeedMove);
  f.Check(fSpeedMove >= 0.0f, "fSpeedMove", "a speed of at least 0");
}

namespace DATA_CONFIG {

void TowerDataManager::Init() {
  // Iterates by reference so the unit prices land in the stored records. Each kind that becomes
  // unlocked here saves and posts its own event.
  for (auto& t : MY_LIST) t.Init();
}

void TowerDataManager::Reset() {
  for (auto& t : MY_LIST) t.Reset();
}

}  // namespace DATA_CONFIG
