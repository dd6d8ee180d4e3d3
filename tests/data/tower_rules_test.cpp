// Tower prices and stats with the permanent upgrades, and the unlock rule.
#include <gtest/gtest.h>

#include "core/config/tower_data.h"
#include "core/the_event_manager.h"
#include "data_world.h"

namespace {

// Tests how a tower's prices and stats follow from its authored lists and the upgrade records that
// are switched on, when a tower unlocks and what that saves, and how the tower list is read and
// written by index. A test takes the tower from Example(), switches records on through the
// fixture's Upgrade() and then reads the getters. The records live in the data manager, not in the
// tower, so one that is switched on stays in force for the rest of its test unless the test turns
// it off. BoardCounter stands in as a subscriber that counts board posts.
struct BoardCounter {
  int posts = 0;
  void UpdateBoard() { ++posts; }
};

// The worked example of the price rules, with the same values at every level.
TowerData Example() {
  TowerData t;
  t.eTower = TOWER::tower_archer;
  t.strTowerName = "Example";
  t.LIST_DAMAGE = {10, 10, 10, 10};
  t.NUMBER_OF_BULLET = {1, 1, 1, 1};
  t.LIST_RANGE = {2.5f, 2.5f, 2.5f, 2.5f};
  t.LIST_FIRE_RATE = {1.2f, 1.2f, 1.2f, 1.2f};
  t.iBasePriceToBuild = 70;
  return t;
}

// Boots a data world before each test and then switches all the upgrade records off, so a test
// starts from plain authored values whatever the boot loaded.
struct TowerRules : ::testing::Test {
  DataWorld w;
  void SetUp() override {
    w.Boot();
    for (auto& u : w.dm->UPGRADE_DATA_MANAGER.MY_LIST) u.bActived = false;
  }
  // Edits the live record in the manager's list, so towers see the change at their next getter
  // call. The record must already be in the list, because the result of Get is used unchecked. The
  // percent is a whole number: 10 with down means x 0.9, 20 with up means x 1.2.
  UpgradeConfig& Upgrade(UPGRADE u, FACTOR_TYPE f, int percent) {
    UpgradeConfig* c = w.dm->UPGRADE_DATA_MANAGER.Get(u);
    c->eFactorType = f;
    c->fValueConfig = percent;
    c->bActived = true;
    return *c;
  }
};

TEST_F(TowerRules, WorkedExampleWithoutUpgrades) {
  TowerData t = Example();
  // The base of 70 plus 63 for the stats: 10 for damage, 37 for range (2.5 x 15 = 37.5, cut) and
  // 16 for fire rate.
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 133);
  EXPECT_EQ(t.GetPriceToUpgrade(TOWER_LEVEL::level_1), 119);
  EXPECT_EQ(t.GetPriceToSell(TOWER_LEVEL::level_1), 59);
  EXPECT_EQ(t.GetPriceToUpgrade(TOWER_LEVEL::level_2), 199);
  EXPECT_EQ(t.GetPriceToUpgrade(TOWER_LEVEL::level_3), 266);
  EXPECT_EQ(t.GetPriceToUpgrade(TOWER_LEVEL::level_4), 159);
}

TEST_F(TowerRules, PriceRecordsApplyOneAfterTheOtherEachTruncating) {
  TowerData t = Example();
  Upgrade(UPGRADE::TowerArcher_ReducePriceToBuild, FACTOR_TYPE::down, 10);
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 126);  // 70 + trunc(63 x 0.9)
  Upgrade(UPGRADE::Other_ReducePriceTowerToBuildForAllTower, FACTOR_TYPE::down, 10);
  // The first record is still on, so both apply. Cutting once at the end would give 63 x 0.81 =
  // 51, so the 50 pins the cut after each record.
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 70 + 50);  // trunc(56 x 0.9) = 50; the base stays whole
  // Another kind's price record does not touch this kind.
  w.dm->UPGRADE_DATA_MANAGER.Get(UPGRADE::TowerArcher_ReducePriceToBuild)->bActived = false;
  // The archer record is off by now, so the all-tower record alone brings 63 to 56. Were the magic
  // record applied as well, the 56 would halve to 28.
  Upgrade(UPGRADE::TowerMagic_ReducePriceToBuild, FACTOR_TYPE::down, 50);
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 70 + 56);
}

TEST_F(TowerRules, StatsTakeTheirOwnRecordsAndTruncateWholeNumbers) {
  TowerData t = Example();
  t.LIST_DAMAGE = {12, 12, 12, 12};
  Upgrade(UPGRADE::TowerArcher_MoreDamage, FACTOR_TYPE::up, 20);
  EXPECT_EQ(t.GetDamage(TOWER_LEVEL::level_1), 14);  // 14.4
  // The build price still comes from the authored damage.
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 70 + 12 + 37 + 16);
  Upgrade(UPGRADE::TowerArcher_MoreRange, FACTOR_TYPE::up, 20);
  EXPECT_FLOAT_EQ(t.GetRange(TOWER_LEVEL::level_2), 3.0f);
  Upgrade(UPGRADE::Other_MoreAttackSpeedForAllTower, FACTOR_TYPE::down, 25);
  EXPECT_FLOAT_EQ(t.GetFireRate(TOWER_LEVEL::level_3), 0.9f);  // less time between attacks
  // The damage, range and attack speed records are all on here, and the bullet count still stays
  // as authored.
  EXPECT_EQ(t.GetNumberOfBullet(TOWER_LEVEL::level_4), 1);

  TowerData soldier = Example();
  soldier.eTower = TOWER::soldier;
  soldier.iHp = 150;
  // The archer damage record is still on; if it reached the soldier, this would be 12.
  EXPECT_EQ(soldier.GetDamage(TOWER_LEVEL::level_1), 10);  // no damage record for the soldier kinds
  Upgrade(UPGRADE::Reinforcement_MoreHp, FACTOR_TYPE::up, 30);
  EXPECT_EQ(soldier.GetHp(), 195);
}

TEST_F(TowerRules, AMissingOrUnboughtRecordCountsAsNotBought) {
  TowerData t = Example();
  // Applied, this record would turn 10 into 15, so the 10 below shows that the bActived flag
  // decides, not the mere presence of a record.
  UpgradeConfig& u = Upgrade(UPGRADE::TowerArcher_MoreDamage, FACTOR_TYPE::up, 50);
  u.bActived = false;
  EXPECT_EQ(t.GetDamage(TOWER_LEVEL::level_1), 10);
  // With the list empty the lookup gives null, and the getters must then fall back to the authored
  // values. The reference u is not used after this point.
  w.dm->UPGRADE_DATA_MANAGER.MY_LIST.clear();
  EXPECT_EQ(t.GetUpgradeConfig_Damage(), nullptr);
  EXPECT_EQ(t.GetDamage(TOWER_LEVEL::level_1), 10);
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 133);
}

TEST_F(TowerRules, InitRestoresTheUnitPrices) {
  TowerData t = Example();
  t._unitPrice_Damage = 7;
  t._unitPrice_Range = 0;
  t._unitPrice_FireRate = 99;
  t.Init();
  EXPECT_EQ(t._unitPrice_Damage, 1);
  EXPECT_EQ(t._unitPrice_Range, 15);
  EXPECT_EQ(t._unitPrice_FireRate, 20);
  EXPECT_EQ(t.GetPriceToBuild(TOWER_LEVEL::level_1), 133);
}

TEST_F(TowerRules, UnlockByLevelIsForGoodAndSavesOnlyOnAChange) {
  BoardCounter board;
  int& posts = board.posts;
  TheEventManager::OnUpdateBoardInfo.Subscribe(&board, &BoardCounter::UpdateBoard);
  TowerData t = Example();
  t.eTower = TOWER::tower_cannonner;
  t.iLevelToUnlock = 4;
  // Saves are compared with this starting count, so any made while booting do not matter.
  int saves = w.Saves();
  // One level short of iLevelToUnlock: the tower stays locked and nothing is saved.
  t.SetUnlockWithLevel(3);
  EXPECT_FALSE(t.bUNLOCK());
  EXPECT_EQ(w.Saves(), saves);
  t.SetUnlockWithLevel(4);
  EXPECT_TRUE(t.bUNLOCK());
  // The unlocked state is kept in the player data under the tower's kind, not in the local
  // TowerData.
  EXPECT_TRUE(TheDataManager::THE_PLAYER_DATA.UnlockTower_Cannonner);
  EXPECT_EQ(w.Saves(), saves + 1);
  EXPECT_EQ(posts, 1);
  t.bUNLOCK(true);  // the same value: nothing saved, nothing posted
  // A level below the required 4 does not lock the tower again.
  t.SetUnlockWithLevel(1);
  EXPECT_EQ(w.Saves(), saves + 1);
  EXPECT_EQ(posts, 1);
  // The shop's write always saves and posts nothing.
  t.IsUnlocked(true);
  EXPECT_EQ(w.Saves(), saves + 2);
  EXPECT_EQ(posts, 1);
  t.Reset();
  EXPECT_FALSE(TheDataManager::THE_PLAYER_DATA.UnlockTower_Cannonner);
  // The event is static and was given the address of a local, so the subscription has to end
  // before board goes out of scope.
  TheEventManager::OnUpdateBoardInfo.Unsubscribe(&board, &BoardCounter::UpdateBoard);
}

TEST_F(TowerRules, TheSoldierKindsStayLocked) {
  TowerData t = Example();
  t.eTower = TOWER::soldier;
  // The level condition is met with room to spare, so it is the kind that keeps the soldier
  // locked.
  t.iLevelToUnlock = 0;
  t.SetUnlockWithLevel(10);
  EXPECT_FALSE(t.bUNLOCK());
}

TEST_F(TowerRules, TheGenericListGetsAndSetsByIndex) {
  DATA_CONFIG::TowerDataManager m;
  m.Set(Example(), 0);  // an empty list: appends
  TowerData second = Example();
  second.eTower = TOWER::tower_thunder;
  // An index equal to the count appends, while an index already in use replaces the entry, as the
  // later Set at 0 does.
  m.Set(second, m.Count());
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Get(-1), nullptr);
  EXPECT_EQ(m.Get(2), nullptr);
  TowerData replaced = Example();
  replaced.eTower = TOWER::tower_magic;
  m.Set(replaced, 0);
  EXPECT_EQ(m.Get(0)->eTower, TOWER::tower_magic);
  EXPECT_EQ(m.Get(TOWER::tower_thunder), m.Get(1));
  // The archer at index 0 was replaced by the magic tower, so a search by kind no longer finds
  // one.
  EXPECT_EQ(m.Get(TOWER::tower_archer), nullptr);
}

}  // namespace
