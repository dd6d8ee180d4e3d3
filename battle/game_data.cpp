/*
 * Gives the battle its view of the player record and configuration tables, with bought upgrades
 * worked into the values. The tables are reached through TheDataManager's instance, and a missing
 * manager yields a null record; the level and mode are read statically and need no instance.
 */
#include "battle/game_data.h"

#include "core/the_data_manager.h"
#include "services/the_music.h"
#include "platform/log.h"

namespace {
const UpgradeConfig* Upgrade(UPGRADE u) {
  TheDataManager* dm = TheDataManager::Instance.get();
  return dm ? dm->UPGRADE_DATA_MANAGER.Get(u) : nullptr;
}
}  // namespace

EnemiesData* EnemyRecord(ENEMY kind) {
  TheDataManager* dm = TheDataManager::Instance.get();
  return dm ? dm->ENEMY_DATA_MANAGER.Get(kind) : nullptr;
}

int CurrentLevelIndex() { return TheDataManager::THE_PLAYER_DATA.iCurrentLevel; }
DIFFICUFT CurrentMode() { return TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT; }

void SavePlayerRecord() {
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->SerialzerPlayerData();
}

void PlayBattleMusic() {
  if (TheMusic* m = TheMusic::Instance.get()) m->Play();  // a battle track, never the title theme
}

float UpgradedSkillValue(UPGRADE u) {
  const UpgradeConfig* c = Upgrade(u);
  // Without a record the value is 0, which callers get as a zero radius or time.
  if (!c) return 0;
  return ApplyUpgrade(c, static_cast<float>(c->fValueDefaul));
}

bool UpgradeBought(UPGRADE u) {
  const UpgradeConfig* c = Upgrade(u);
  return c && c->ACTIVED();
}

float UpgradePercent(UPGRADE u) {
  const UpgradeConfig* c = Upgrade(u);
  return c ? c->GetValueConfig_Standard() : 0.0f;
}

float MineBlastRadius() {
  // Starts from the fire's already upgraded radius, so the fire upgrade widens mines too.
  float fire = UpgradedSkillValue(UPGRADE::Skill_MoreRangeForFireFromSky);
  return ApplyUpgrade(Upgrade(UPGRADE::Skill_MoreRangeForMineOnRoad), fire);
}

float ReducedSpeed(const EnemiesData& d) {
  // The upgrades compound, each working on the result before it: reductions of 10% and then 20%
  // would take a speed of 2 to 1.8 and then 1.44. An enemy with several flags gets each matching
  // one.
  float s = ApplyUpgrade(Upgrade(UPGRADE::Enemy_ReduceMovementSpeedAll), d.fConfig_MoveSpeed);
  if (d.bIsAirForece) s = ApplyUpgrade(Upgrade(UPGRADE::Enemy_ReduceMovementSpeed_Airforce), s);
  if (d.bIsInfantry) s = ApplyUpgrade(Upgrade(UPGRADE::Enemy_ReduceMovementSpeed_Infantry), s);
  if (d.bIsBoss) s = ApplyUpgrade(Upgrade(UPGRADE::Boss_ReduceMovementSpeed), s);
  return s;
}

int ReducedDamage(const EnemiesData& d) { return ApplyUpgrade(Upgrade(UPGRADE::Enemy_ReduceDamage), d.iConfig_Damage); }
