// The player record's rules: initial values, stars, power-up stocks, unlock flags, flag maps,
// and the setters that save by themselves.
#include <gtest/gtest.h>

#include "core/player_data_xml.h"
#include "core/the_encryption_manager.h"
#include "core/the_player_data.h"
#include "data_world.h"

namespace {

// Checks the rules of the player record, mostly on plain records with no data manager behind them,
// where the setters change memory and write no file. The last test boots a manager and reads the
// file back to show that the same setters then save at once. Stars are held in one list per mode,
// which only a Normal result can lengthen, and upgrades and achievements are held as pairs of
// parallel lists, matched by index.
TEST(PlayerRecord, AFreshRecordStartsWithTheGiftsOfANewPlayer) {
  ThePlayerData d;
  EXPECT_EQ(d.GEM(), 80);
  for (POWER_UP p : {POWER_UP::guardian, POWER_UP::freeze, POWER_UP::fire_of_lord, POWER_UP::mine_on_road, POWER_UP::poison})
    EXPECT_EQ(d.GetNumberOfSkill(p), 2) << eng::EnumName(p);
  for (int i = 0; i < eng::EnumCount<TOWER>(); ++i) EXPECT_FALSE(d.CheckUnlockTower(static_cast<TOWER>(i)));
  EXPECT_EQ(d.GetCurrentLevelOfPlayer(), 0);
  for (DIFFICUFT m : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate}) {
    EXPECT_EQ(d.GetTotalStar(m), 0);
    // -1 means the level has no entry yet, which differs from 0, an entry without stars.
    EXPECT_EQ(d.GetStar(0, m), -1);
  }
  EXPECT_EQ(d.GAME_DIFFICUFT, DIFFICUFT::Normal);
  EXPECT_EQ(d.CURRENT_LEVEL_DIFFICUFT_MODE_HARD, LEVEL_DIFFICIFT::Level_1);
}

TEST(PlayerRecord, StarsKeepTheBestResultAndNormalGrowsTheOtherModes) {
  ThePlayerData d;
  d.SetStar(0, 2, DIFFICUFT::Hard);  // not won in Normal yet: nothing
  EXPECT_TRUE(d.LIST_STAR_HARD.empty());
  d.SetStar(0, 2, DIFFICUFT::Normal);
  EXPECT_EQ(d.LIST_STAR_NORMAL, std::vector<int>({2}));
  // A first Normal result also adds a 0 to the two other lists, so all three keep the same length
  // and one index means the same level in each.
  EXPECT_EQ(d.LIST_STAR_HARD, std::vector<int>({0}));
  EXPECT_EQ(d.LIST_STAR_NIGHTMATE, std::vector<int>({0}));
  EXPECT_EQ(d.GetStar(0, DIFFICUFT::Hard), 0);
  // A poorer result is ignored: the 2 stays until the 3 below replaces it.
  d.SetStar(0, 1, DIFFICUFT::Normal);
  EXPECT_EQ(d.GetStar(0, DIFFICUFT::Normal), 2);
  d.SetStar(0, 3, DIFFICUFT::Normal);
  EXPECT_EQ(d.GetStar(0, DIFFICUFT::Normal), 3);
  d.SetStar(1, 1, DIFFICUFT::Normal);
  // A result for an index beyond the end goes at the end, not at that index.
  d.SetStar(5, 3, DIFFICUFT::Normal);
  // The list had two entries, so the result for index 5 landed at index 2.
  EXPECT_EQ(d.LIST_STAR_NORMAL, std::vector<int>({3, 1, 3}));
  EXPECT_EQ(d.LIST_STAR_HARD.size(), 3u);
  EXPECT_EQ(d.GetCurrentLevelOfPlayer(), 3);
  d.SetStar(1, 2, DIFFICUFT::Nightmate);
  d.SetStar(1, 1, DIFFICUFT::Nightmate);
  d.SetStar(7, 3, DIFFICUFT::Nightmate);  // these lists never grow here
  // Index 1 keeps the better 2 over the later 1. Index 7 is beyond the three entries and is
  // dropped, where Normal would have added it at the end.
  EXPECT_EQ(d.LIST_STAR_NIGHTMATE, std::vector<int>({0, 2, 0}));
  // 3 + 1 + 3.
  EXPECT_EQ(d.GetTotalStar(DIFFICUFT::Normal), 7);
  EXPECT_EQ(d.GetTotalStar(DIFFICUFT::Nightmate), 2);
  // A mode outside the enumeration is accepted and has no list: the total is 0 and a single level
  // gives -1.
  EXPECT_EQ(d.GetTotalStar(static_cast<DIFFICUFT>(7)), 0);
  EXPECT_EQ(d.GetStar(3, DIFFICUFT::Normal), -1);
  EXPECT_EQ(d.GetStar(0, static_cast<DIFFICUFT>(7)), -1);
}

TEST(PlayerRecord, StocksAndUnlockFlagsMapToTheirFields) {
  ThePlayerData d;
  // The enumeration and the field have different names for the same stock, so the link between
  // them is checked explicitly.
  d.SetNumberOfSkill(POWER_UP::fire_of_lord, 9);
  EXPECT_EQ(d.iSkillBoomFromSky, 9);
  d.SetNumberOfSkill(POWER_UP::Null, 50);
  // Null has no field: the 50 is stored nowhere, and reading gives -1, which a real empty stock of
  // 0 does not.
  EXPECT_EQ(d.GetNumberOfSkill(POWER_UP::Null), -1);
  // The pointer to member names the exact field, so two kinds with swapped flags would fail, which
  // a check through the getter alone could not notice.
  struct Case { TOWER t; bool ThePlayerData::* flag; };
  for (Case c : {Case{TOWER::tower_magic, &ThePlayerData::UnlockTower_Mage},
                 Case{TOWER::tower_archer, &ThePlayerData::UnlockTower_Archer},
                 Case{TOWER::tower_cannonner, &ThePlayerData::UnlockTower_Cannonner},
                 Case{TOWER::tower_gunmen, &ThePlayerData::UnlockTower_Gunner},
                 Case{TOWER::tower_poison, &ThePlayerData::UnlockTower_Poison},
                 Case{TOWER::tower_rocket_laucher, &ThePlayerData::UnlockTower_RocketLaucher},
                 Case{TOWER::tower_thunder, &ThePlayerData::UnlockTower_Thunder}}) {
    ThePlayerData r;
    r.SetUnlockTower(c.t, true);
    EXPECT_TRUE(r.*c.flag) << eng::EnumName(c.t);
    EXPECT_TRUE(r.CheckUnlockTower(c.t));
    r.SetUnlockTower(c.t, false);
    EXPECT_FALSE(r.*c.flag);
  }
  ThePlayerData s;
  s.SetUnlockTower(TOWER::soldier, true);
  s.SetUnlockTower(TOWER::tower_soldier, true);
  // Comparing with a whole fresh record shows that the soldier kinds, which have no flag, did not
  // change any other field either.
  EXPECT_EQ(s, ThePlayerData());
}

TEST(PlayerRecord, FlagMapsKeepOneEntryPerExactIdentifier) {
  ThePlayerData d;
  d.SetActiveOfUpgradeSystem("TowerArcher_MoreDamage", true);
  d.SetActiveOfUpgradeSystem("TowerArcher_MoreRange", true);
  // An identifier already present is overwritten in its place, so the order stays and no second
  // entry appears.
  d.SetActiveOfUpgradeSystem("TowerArcher_MoreDamage", false);
  EXPECT_EQ(d.LIST_ID_OF_UPGRADE_SYSTEM, std::vector<std::string>({"TowerArcher_MoreDamage", "TowerArcher_MoreRange"}));
  EXPECT_EQ(d.LIST_VALUE_OF_UPGRADE_SYSTEM, std::vector<bool>({false, true}));
  EXPECT_FALSE(d.GetActiveOfUpgradeSystem("TowerArcher_MoreDamage"));
  EXPECT_TRUE(d.GetActiveOfUpgradeSystem("TowerArcher_MoreRange"));
  // The lookup respects case, and an identifier that is not found reads as false.
  EXPECT_FALSE(d.GetActiveOfUpgradeSystem("toweraRcher_morerange"));
  EXPECT_FALSE(d.GetActiveOfUpgradeSystem("Unknown"));
  d.SetActiveOfArchivement("first_win", true);
  EXPECT_TRUE(d.GetActiveOfArchivement("first_win"));
  // Still two upgrades after the two failed lookups: reading does not add an entry. The
  // achievement went into its own list.
  EXPECT_TRUE(d.LIST_ID_OF_UPGRADE_SYSTEM.size() == 2 && d.LIST_ID_OF_ARCHIVEMENT.size() == 1);
}

TEST(PlayerRecord, GemsAndStocksAreOnDiskAtOnce) {
  DataWorld w;
  w.Boot();
  TheDataManager::THE_PLAYER_DATA.GEM(123);
  // Read the file as a fresh launch would: no quit, no further save.
  ThePlayerData onDisk;
  std::string plain, err;
  ASSERT_TRUE(TheEncryptionManager::DecryptData(w.FileText(), plain, err)) << err;
  ASSERT_TRUE(PlayerDataXml::Read(plain, onDisk, err)) << err;
  EXPECT_EQ(onDisk.GEM(), 123);
  TheDataManager::THE_PLAYER_DATA.SetNumberOfSkill(POWER_UP::poison, 7);
  // The file is read again, because the text deciphered above is from before this change.
  ASSERT_TRUE(TheEncryptionManager::DecryptData(w.FileText(), plain, err));
  ASSERT_TRUE(PlayerDataXml::Read(plain, onDisk, err));
  EXPECT_EQ(onDisk.iSkillPoison, 7);
  int saves = w.Saves();
  TheDataManager::THE_PLAYER_DATA.SetNumberOfSkill(POWER_UP::Null, 7);  // changes nothing, still saves
  // The setter saves whether or not a value changed, so each call costs a write of the file.
  EXPECT_EQ(w.Saves(), saves + 1);
}

}  // namespace
