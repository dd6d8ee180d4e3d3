// The bot as a balance tool: it keeps to its budget, and its "progress" player buys by the
// game's own upgrade rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/the_data_manager.h"
#include "platform/enum.h"
#include "platform/headless/harness.h"
#include "tools/bot/bot.h"
#include "tools/bot/progress.h"
#include "tests/support/booted_game.h"

namespace {

TEST(BotBudget, SpendsAtMostItsShareOfTheCoinsItGets) {
  for (double budget : {0.3, 0.6}) {
    BotOptions opt;
    opt.level = 2;
    opt.seed = 1;
    opt.assetsDir = KEL_TEST_ASSETS;
    opt.budget = budget;
    BotResult r = PlayLevel(opt);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.finished) << r.Line();
    EXPECT_GT(r.coinsSpent, 0) << r.Line();
    EXPECT_LE(r.coinsSpent, budget * r.coinsGot) << "budget " << budget << ": " << r.Line();
  }
}

// On a tight budget enemies get through: the player answers on their road by upgrading and
// building, and every tower it built still stands at the end (it never sells).
TEST(BotPlayer, UnderPressureKeepsEveryTowerItBuilt) {
  BotOptions opt;
  opt.level = 4;
  opt.seed = 2;
  opt.assetsDir = KEL_TEST_ASSETS;
  opt.budget = 0.4;
  BotResult r = PlayLevel(opt);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.finished) << r.Line();
  EXPECT_GT(r.leaks, 0) << "no enemy got through, so nothing was tested: " << r.Line();
  EXPECT_GT(r.towersBuilt, 0) << r.Line();
  EXPECT_EQ(r.towersSold, 0) << r.Line();
}

class ProgressUpgrades : public BootedGame {
 protected:
  void SetUp() override {
    h.reset();  // one game at a time: the old one goes (and puts its statics back) before the new one starts
    Boot({.seed = 3});
    std::string err;
    priority = ReadUpgradePriority(KEL_BOT_DATA "/upgrade_priority.txt", err);
    ASSERT_TRUE(err.empty()) << err;
  }
  // Stars of each colour still free after buying.
  static std::map<STAR_TYPE, int> Free() {
    std::map<STAR_TYPE, int> out;
    auto& ups = TheDataManager::Instance.get()->UPGRADE_DATA_MANAGER;
    for (STAR_TYPE t : {STAR_TYPE::white, STAR_TYPE::blue, STAR_TYPE::yellow})
      out[t] = TheDataManager::THE_PLAYER_DATA.GetTotalStar(static_cast<DIFFICUFT>(eng::Value(t))) - ups.GetTotalStarWasUsed(t);
    return out;
  }
  std::vector<UPGRADE> priority;
};

TEST_F(ProgressUpgrades, TheFirstLevelBuysNothing) {
  EXPECT_TRUE(BuyProgressUpgrades(1, DIFFICUFT::Normal, 2, priority).empty());
}

TEST_F(ProgressUpgrades, BuysWithinTheStarsOfEachColourAndSkipsOnlyWhatItCannotPay) {
  struct Case { int level; DIFFICUFT mode; };
  for (Case c : {Case{6, DIFFICUFT::Normal}, Case{9, DIFFICUFT::Hard}}) {
    SetUp();
    std::vector<std::string> bought = BuyProgressUpgrades(c.level, c.mode, 2, priority);
    EXPECT_FALSE(bought.empty()) << "level " << c.level;
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GetTotalStar(c.mode), 2 * (c.level - 1));
    std::map<STAR_TYPE, int> free = Free();
    auto& ups = TheDataManager::Instance.get()->UPGRADE_DATA_MANAGER;
    for (UPGRADE u : priority) {
      const auto* rec = ups.Get(u);
      ASSERT_NE(rec, nullptr);
      EXPECT_GE(free[rec->eStarType], 0);
      // What is left unbought costs more than its colour still holds: the list never skips a
      // purchase it could make.
      if (!rec->ACTIVED()) {
        EXPECT_GT(rec->iStarPrice, free[rec->eStarType]) << eng::EnumName(u) << " at level " << c.level;
      }
      // The battle reads the bought flag from the player's record.
      EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GetActiveOfUpgradeSystem(eng::EnumName(u)), rec->ACTIVED()) << eng::EnumName(u);
    }
  }
}

TEST(UpgradePriorityFile, ErrorsNameTheFileAndLine) {
  auto dir = std::filesystem::temp_directory_path() / "kel_bot_priority_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "list.txt").string();
  std::ofstream(path) << "# comment\nTowerArcher_MoreDamage\nTowerArcher_MoreSpeed\n";
  std::string err;
  EXPECT_TRUE(ReadUpgradePriority(path, err).empty());
  EXPECT_NE(err.find(path + ":3"), std::string::npos) << err;
  EXPECT_NE(err.find("TowerArcher_MoreSpeed"), std::string::npos) << err;
  err.clear();
  EXPECT_TRUE(ReadUpgradePriority((dir / "missing.txt").string(), err).empty());
  EXPECT_NE(err.find("missing.txt"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

}  // namespace
