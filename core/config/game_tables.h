#pragma once
// Every configuration table the game reads, as JSON resources under config/. Each loader is
// strict (a missing field, an unknown key, a wrong type or a value out of range fails) and
// checks the table as a whole: one record per key, in key order, none missing.
#include <vector>

#include "core/config/check_in_gift.h"
#include "core/config/enemies_data.h"
#include "core/config/info_game.h"
#include "core/config/selling_data.h"
#include "core/config/tip_manager.h"
#include "core/config/tower_data.h"
#include "core/config/upgrade_config.h"
#include "platform/templates.h"

// The tables the data manager holds.
struct GameTables {
  TipManager TIP_MANAGER;
  DATA_CONFIG::TowerDataManager TOWER_DATA_MANAGER;
  DATA_CONFIG::EnemyDataManager ENEMY_DATA_MANAGER;
  DATA_CONFIG::UpgradeDataManager UPGRADE_DATA_MANAGER;
  DATA_CONFIG::SellingGempack SELLING_GEMPACK_MANAGER;
  DATA_CONFIG::SellingCoinpack SELLING_COINPACK_MANAGER;
  DATA_CONFIG::SellingTower SELLING_TOWER_MANAGER;
  DATA_CONFIG::SellingSkill SELLING_SKILL_MANAGER;
  CheckInGiftTable CHECK_IN_GIFT_TABLE;

  // Reads every table; each failure is appended to `errors` (all tables are tried). A table
  // that fails is left empty.
  bool LoadTables(std::vector<eng::LoadError>& errors);
};

// The resource paths of the tables.
namespace ConfigTables {
inline constexpr const char* kTowers = "config/towers";
inline constexpr const char* kEnemies = "config/enemies";
inline constexpr const char* kUpgrades = "config/upgrades";
inline constexpr const char* kGemPacks = "config/shop_gem_packs";
inline constexpr const char* kCoinPacks = "config/shop_coin_packs";
inline constexpr const char* kShopTowers = "config/shop_towers";
inline constexpr const char* kShopPowerUps = "config/shop_power_ups";
inline constexpr const char* kCheckInGifts = "config/check_in_gifts";
inline constexpr const char* kTips = "config/tips";
inline constexpr const char* kPlatforms = "config/platforms";

bool LoadTowers(DATA_CONFIG::TowerDataManager& t, std::vector<eng::LoadError>& errors);
bool LoadEnemies(DATA_CONFIG::EnemyDataManager& t, std::vector<eng::LoadError>& errors);
bool LoadUpgrades(DATA_CONFIG::UpgradeDataManager& t, std::vector<eng::LoadError>& errors);
bool LoadGemPacks(DATA_CONFIG::SellingGempack& t, std::vector<eng::LoadError>& errors);
bool LoadCoinPacks(DATA_CONFIG::SellingCoinpack& t, std::vector<eng::LoadError>& errors);
bool LoadShopTowers(DATA_CONFIG::SellingTower& t, std::vector<eng::LoadError>& errors);
bool LoadShopPowerUps(DATA_CONFIG::SellingSkill& t, std::vector<eng::LoadError>& errors);
bool LoadCheckInGifts(CheckInGiftTable& t, std::vector<eng::LoadError>& errors);
bool LoadTips(TipManager& t, std::vector<eng::LoadError>& errors);
bool LoadPlatforms(MyGeneric_Platform& t, std::vector<eng::LoadError>& errors);
}  // namespace ConfigTables
