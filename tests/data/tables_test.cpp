// The authored tables: they read, they are whole, and they make sense as a game; and a broken
// table fails with its file and the path of the entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/game_tables.h"
#include "data_world.h"
#include "platform/templates.h"

namespace {

// Loads the real tables afresh for each test. Errors are collected and reported one by one as
// non-fatal failures, so a single run lists all the faults the loaders found.
struct Tables : ::testing::Test {
  GameTables t;
  MyGeneric_Platform platforms;
  void SetUp() override {
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    std::vector<eng::LoadError> errors;
    t.LoadTables(errors);
    ConfigTables::LoadPlatforms(platforms, errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
  }
};

TEST_F(Tables, EveryKindHasItsRecordAndBossesAreRareToughAndCostly) {
  EXPECT_EQ(t.TOWER_DATA_MANAGER.Count(), 9);
  ASSERT_EQ(t.ENEMY_DATA_MANAGER.Count(), 50);
  int bosses = 0;
  // The minimums start above any expected value and the maximums at 0, so the first record of each
  // sort replaces them.
  int strongestRegular = 0, weakestBoss = 1 << 30, mostHeartsRegular = 0, fewestHeartsBoss = 99;
  for (const EnemiesData& e : t.ENEMY_DATA_MANAGER.MY_LIST) {
    // The flag in the table and the rule in code both say which enemies are bosses; if they
    // disagreed, an enemy would be treated differently depending on which one is asked.
    EXPECT_EQ(e.bIsBoss, TheEnumManager::IsBoss(e.eEnemy));
    if (e.bIsBoss) {
      ++bosses;
      weakestBoss = std::min(weakestBoss, e.iConfig_BaseHp);
      fewestHeartsBoss = std::min(fewestHeartsBoss, e.iHeart);
    } else {
      strongestRegular = std::max(strongestRegular, e.iConfig_BaseHp);
      mostHeartsRegular = std::max(mostHeartsRegular, e.iHeart);
    }
  }
  EXPECT_EQ(bosses, 17);
  // Compares the extremes, so it holds for every pair: if the toughest regular enemy had 100 base
  // hit points, even the weakest boss would need at least 301.
  EXPECT_GT(weakestBoss, 3 * strongestRegular);
  EXPECT_GT(fewestHeartsBoss, mostHeartsRegular);
  EXPECT_TRUE(t.ENEMY_DATA_MANAGER.Get(ENEMY::enemy_airship)->bIsAirForece);
  EXPECT_EQ(platforms.Count(), 4);
  EXPECT_NE(platforms.Get(PLATFORM::android), nullptr);
}

TEST_F(Tables, CheapTowersOpenFirstAndTheRestOneByOne) {
  std::vector<int> levels;
  // The two soldier kinds are left out here and in the price check, so their unlock levels may
  // take any value.
  for (const TowerData& d : t.TOWER_DATA_MANAGER.MY_LIST)
    if (d.eTower != TOWER::tower_soldier && d.eTower != TOWER::soldier) levels.push_back(d.iLevelToUnlock);
  std::sort(levels.begin(), levels.end());
  // After sorting, the front is the lowest level. It must be exactly 1, so a new player has
  // something to build and no counted tower carries a 0.
  EXPECT_EQ(levels.front(), 1);
  EXPECT_LE(levels.back(), 10) << "every kind is open early in the campaign";
  // The towers of level 1 are the cheapest to build.
  int cheapestLater = 1 << 30, dearestFirst = 0;
  for (const TowerData& d : t.TOWER_DATA_MANAGER.MY_LIST) {
    if (d.eTower == TOWER::tower_soldier || d.eTower == TOWER::soldier) continue;
    int price = d.GetPriceToBuild(TOWER_LEVEL::level_1);
    // Splits the towers into those open from the start and the rest. Since the dearest of the
    // first group must cost less than the cheapest of the second, a price change to either group
    // can break the rule.
    if (d.iLevelToUnlock <= 1) dearestFirst = std::max(dearestFirst, price);
    else cheapestLater = std::min(cheapestLater, price);
  }
  EXPECT_LT(dearestFirst, cheapestLater);
  EXPECT_GT(t.TOWER_DATA_MANAGER.Get(TOWER::soldier)->iHp, 0);
  EXPECT_GT(t.TOWER_DATA_MANAGER.Get(TOWER::soldier)->fSpeedMove, 0.0f);
}

// Thirty levels at three stars give at most 90 stars, so no colour may cost more than that in
// total. At 60 or more, even a player with full stars needs 20 levels to buy all of one colour.
TEST_F(Tables, TheStarsOfAThirtyLevelCampaignBuyTheWholeTree) {
  for (STAR_TYPE c : {STAR_TYPE::white, STAR_TYPE::blue, STAR_TYPE::yellow}) {
    int sum = 0;
    for (const UpgradeConfig& u : t.UPGRADE_DATA_MANAGER.MY_LIST)
      if (u.eStarType == c) sum += u.iStarPrice;
    EXPECT_LE(sum, 30 * 3) << eng::EnumName(c);
    EXPECT_GE(sum, 60) << eng::EnumName(c) << ": the last upgrades should wait for most of the campaign";
  }
  EXPECT_GT(t.UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreTimeForFreeze)->fValueDefaul, 0);
  EXPECT_GT(t.UPGRADE_DATA_MANAGER.Get(UPGRADE::Skill_MoreRangeForFireFromSky)->fValueDefaul, 0);
}

TEST_F(Tables, ShopGiftsAndTipsAreComplete) {
  EXPECT_EQ(t.SELLING_GEMPACK_MANAGER.Count(), 6);
  EXPECT_EQ(t.SELLING_COINPACK_MANAGER.Count(), 6);
  EXPECT_EQ(t.SELLING_TOWER_MANAGER.Count(), 7);
  EXPECT_EQ(t.SELLING_SKILL_MANAGER.Count(), 5);
  ASSERT_EQ(t.CHECK_IN_GIFT_TABLE.Count(), 35);
  EXPECT_EQ(t.CHECK_IN_GIFT_TABLE.Get(Gift::Gift_AddGem_200)->iValue, 200);
  EXPECT_EQ(t.CHECK_IN_GIFT_TABLE.Get(Gift::Gift_FreezeSkill_2_3)->eSkill, POWER_UP::freeze);
  EXPECT_GE(t.TIP_MANAGER.iTotal(), 15);
  // An index far past the end is clamped to the last tip, here with the real list.
  EXPECT_EQ(t.TIP_MANAGER.GetTips(1000), t.TIP_MANAGER.LIST_TIPS.back());
}

TEST(TableErrors, ABrokenTableNamesItsFileAndEntry) {
  namespace fs = std::filesystem;
  DataWorld w;  // a private folder to write broken tables into
  const std::string root = w.h.dataDir() + "/assets";
  fs::create_directories(root + "/config");
  // One valid record with a marker before the closing brace. tower_soldier is the first kind the
  // loader expects, so the order check passes unless a case changes the name.
  const std::string record =
      R"({"eTower": "tower_soldier", "sprIcon": "", "objTemplate": null, "strTowerName": "T", "strContent": "",
          "LIST_DAMAGE": [1, 1, 1, 1], "LIST_FIRE_RATE": [1, 1, 1, 1], "LIST_RANGE": [1, 1, 1, 1],
          "NUMBER_OF_BULLET": [1, 1, 1, 1], "iBasePriceToBuild": 1, "bCanKillInfantry": true,
          "bCanKillAirforce": false, "iLevelToUnlock": 0, "iPriceToUnlock_gem": 0, "iHp": 0, "fSpeedMove": 0 EXTRA})";
  // Returns a changed copy and leaves the template as it is. Extra text must begin with a comma,
  // because it follows the last field; an empty text gives the valid record.
  auto with = [&](std::string extra) {
    std::string r = record;
    r.replace(r.find(" EXTRA"), 6, extra);
    return r;
  };
  struct Case { const char* what; std::string json; const char* path; const char* says; };
  // Each case has one fault. The offsets are found in the plain record, and they also fit a record
  // with extra text because that comes later. The wrong-type case removes the good iHp, ten
  // characters, so the key does not appear twice. The first list of four ones is LIST_DAMAGE,
  // hence the path in that case.
  const Case cases[] = {
      {"a kind without a record", "{\"MY_LIST\": [" + with("") + "]}", "/MY_LIST", "no record for tower_magic"},
      {"an unknown key", "{\"MY_LIST\": [" + with(", \"iArmour\": 3") + "]}", "/MY_LIST/0/iArmour", "unknown field"},
      {"a wrong type", "{\"MY_LIST\": [" + with(", \"iHp\": \"many\"").replace(with("").find("\"iHp\": 0, "), 10, "") + "]}",
       "/MY_LIST/0/iHp", "expected an integer"},
      {"a value out of range", "{\"MY_LIST\": [" + with("").replace(with("").find("[1, 1, 1, 1]"), 12, "[1, 1, 1]") + "]}",
       "/MY_LIST/0/LIST_DAMAGE", "exactly four entries"},
      {"a record out of order", "{\"MY_LIST\": [" + with("").replace(with("").find("tower_soldier"), 13, "tower_magic") + "]}",
       "/MY_LIST/0/eTower", "the record for tower_soldier here"},
      {"a missing field", "{\"MY_LIST\": [" + with("").replace(with("").find("\"iHp\": 0, "), 10, "") + "]}",
       "/MY_LIST/0/iHp", "missing field"},
  };
  // The resource root is shared by the process, so it is remembered here and put back after the
  // last case.
  const std::string saved = eng::Resources::Root();
  eng::Resources::SetRoot(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(root + "/config/towers.json", c.json));
    DATA_CONFIG::TowerDataManager m;
    std::vector<eng::LoadError> errors;
    EXPECT_FALSE(ConfigTables::LoadTowers(m, errors));
    // The cases hold a single record, so the other kinds are absent throughout. Still one error is
    // expected: a fault inside an entry is reported alone, without the missing kinds on top.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].file.find("config/towers.json"), std::string::npos) << errors[0].ToString();
    EXPECT_EQ(errors[0].path, c.path) << errors[0].ToString();
    EXPECT_NE(errors[0].what.find(c.says), std::string::npos) << errors[0].ToString();
    EXPECT_EQ(m.Count(), 0) << "a table that fails is left empty";
  }
  eng::Resources::SetRoot(saved);
}

}  // namespace
