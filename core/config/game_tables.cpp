/*
 * Loads the game's configuration tables and rejects any whose records do not line up with their
 * enum. Each loader first reads its resource through Read, then passes the result to CheckKeys
 * with the expected key sequence. Both steps append to the caller's error list and empty the table
 * on failure, so a caller sees either a complete table or an empty one. LoadTables runs the
 * loaders for the tables that GameTables holds and combines their results, while platforms are
 * loaded by a separate call.
 */
#include "core/config/game_tables.h"

#include "platform/config.h"

namespace {
// Reads `resource` into `table`; on any error the table is left empty.
template <class Table>
bool Read(const char* resource, Table& table, std::vector<eng::LoadError>& errors) {
  // Reading goes into a separate object, so a half-read table never reaches the caller, and old
  // contents are replaced as a whole.
  Table fresh;
  eng::LoadError err;
  if (!eng::ReadConfig(resource, fresh, err)) {
    errors.push_back(err);
    table = Table();
    return false;
  }
  table = std::move(fresh);
  return true;
}

// The keys of a table must be, in order, exactly `want`: each entry's key is the one expected
// at its place, and none is missing.
template <class Table, class KeyOf, class E>
bool CheckKeys(const char* resource, Table& table, KeyOf keyOf, const char* keyField, const std::vector<E>& want,
               const char* what, std::vector<eng::LoadError>& errors) {
  const std::string file = eng::Resources::FileOf(resource);
  // Records one error, empties the table and returns false, so callers can return its result
  // directly. The message is built before the call, which matters because list refers to the table
  // being emptied.
  auto fail = [&](std::string path, std::string msg) {
    errors.push_back({file, std::move(path), std::move(msg)});
    table = Table();
    return false;
  };
  const auto& list = table.MY_LIST;
  for (size_t i = 0; i < list.size(); ++i) {
    E k = keyOf(list[i]);
    std::string path = "/MY_LIST/" + std::to_string(i) + "/" + keyField;
    // Must come before want[i] is used below, since i may lie past the end of want.
    if (i >= want.size())
      return fail(path, "an extra record for " + eng::EnumName(k) + " (one record per " + what + ")");
    // Stops at the first mismatch. With A, B, C expected and A, C present, index 1 is reported as
    // needing B, and the later gap is not reported separately.
    if (k != want[i])
      return fail(path, "the record for " + eng::EnumName(want[i]) + " here, found " + eng::EnumName(k) +
                            " (one record per " + what + ", in member order)");
  }
  // Reaching this point means every present entry matched, so want[list.size()] is the first
  // missing key: A, B against A, B, C names C.
  if (list.size() < want.size())
    return fail("/MY_LIST", "no record for " + eng::EnumName(want[list.size()]) + " (one record per " + what + ")");
  return true;
}

// Lists the members by casting 0 up to the count, so it relies on enum values that start at 0 and
// have no gaps. Member order therefore sets the record order the tables must follow.
template <class E>
std::vector<E> AllOf() {
  std::vector<E> v;
  for (int i = 0; i < eng::EnumCount<E>(); ++i) v.push_back(static_cast<E>(i));
  return v;
}
}  // namespace

namespace ConfigTables {

bool LoadTowers(DATA_CONFIG::TowerDataManager& t, std::vector<eng::LoadError>& errors) {
  // The && skips the key check after a failed read; otherwise the emptied table would add a
  // second, misleading error about a missing record.
  return Read(kTowers, t, errors) &&
         CheckKeys(kTowers, t, [](const TowerData& d) { return d.eTower; }, "eTower", AllOf<TOWER>(), "TOWER kind",
                   errors);
}

bool LoadEnemies(DATA_CONFIG::EnemyDataManager& t, std::vector<eng::LoadError>& errors) {
  return Read(kEnemies, t, errors) &&
         CheckKeys(kEnemies, t, [](const EnemiesData& d) { return d.eEnemy; }, "eEnemy", AllOf<ENEMY>(),
                   "ENEMY kind", errors);
}

bool LoadUpgrades(DATA_CONFIG::UpgradeDataManager& t, std::vector<eng::LoadError>& errors) {
  return Read(kUpgrades, t, errors) &&
         CheckKeys(kUpgrades, t, [](const UpgradeConfig& d) { return d.eUpgrade; }, "eUpgrade", AllOf<UPGRADE>(),
                   "UPGRADE member", errors);
}

bool LoadGemPacks(DATA_CONFIG::SellingGempack& t, std::vector<eng::LoadError>& errors) {
  return Read(kGemPacks, t, errors) &&
         CheckKeys(kGemPacks, t, [](const GempackData& d) { return d.ePack; }, "ePack", AllOf<GEM_PACK>(),
                   "GEM_PACK member", errors);
}

bool LoadCoinPacks(DATA_CONFIG::SellingCoinpack& t, std::vector<eng::LoadError>& errors) {
  return Read(kCoinPacks, t, errors) &&
         CheckKeys(kCoinPacks, t, [](const CoinpackData& d) { return d.eCoin; }, "eCoin", AllOf<COIN_PACK>(),
                   "COIN_PACK member", errors);
}

bool LoadShopTowers(DATA_CONFIG::SellingTower& t, std::vector<eng::LoadError>& errors) {
  // The two soldier kinds are not sold, so the expected list leaves them out while keeping the
  // others in member order. SellingTowerData::Reflect refuses the same two kinds and must stay in
  // step.
  std::vector<TOWER> buyable;
  for (TOWER k : AllOf<TOWER>())
    if (k != TOWER::tower_soldier && k != TOWER::soldier) buyable.push_back(k);
  return Read(kShopTowers, t, errors) &&
         CheckKeys(kShopTowers, t, [](const SellingTowerData& d) { return d.eTower; }, "eTower", buyable,
                   "tower kind that can be unlocked", errors);
}

bool LoadShopPowerUps(DATA_CONFIG::SellingSkill& t, std::vector<eng::LoadError>& errors) {
  // Null is a member of the enum but not something to sell, so it is dropped from the expected
  // keys.
  std::vector<POWER_UP> five;
  for (POWER_UP k : AllOf<POWER_UP>())
    if (k != POWER_UP::Null) five.push_back(k);
  return Read(kShopPowerUps, t, errors) &&
         CheckKeys(kShopPowerUps, t, [](const SellingSkillData& d) { return d.eSkill; }, "eSkill", five, "power-up",
                   errors);
}

bool LoadCheckInGifts(CheckInGiftTable& t, std::vector<eng::LoadError>& errors) {
  return Read(kCheckInGifts, t, errors) &&
         CheckKeys(kCheckInGifts, t, [](const GIFT_ELE& d) { return d.eGift; }, "eGift", AllOf<Gift>(), "Gift member",
                   errors);
}

// Tips have no key to compare, so the only content rules are those in TipManager::Reflect.
bool LoadTips(TipManager& t, std::vector<eng::LoadError>& errors) { return Read(kTips, t, errors); }

bool LoadPlatforms(MyGeneric_Platform& t, std::vector<eng::LoadError>& errors) {
  return Read(kPlatforms, t, errors) &&
         CheckKeys(kPlatforms, t, [](const InfoGame& d) { return d.ePlatform; }, "ePlatform", AllOf<PLATFORM>(),
                   "PLATFORM member", errors);
}

}  // namespace ConfigTables

bool GameTables::LoadTables(std::vector<eng::LoadError>& errors) {
  using namespace ConfigTables;
  bool ok = LoadTowers(TOWER_DATA_MANAGER, errors);
  // The loader stands to the left of && so that it runs even when ok is already false; swapping
  // the operands would skip the remaining tables and hide their errors.
  ok = LoadEnemies(ENEMY_DATA_MANAGER, errors) && ok;
  ok = LoadUpgrades(UPGRADE_DATA_MANAGER, errors) && ok;
  ok = LoadGemPacks(SELLING_GEMPACK_MANAGER, errors) && ok;
  ok = LoadCoinPacks(SELLING_COINPACK_MANAGER, errors) && ok;
  ok = LoadShopTowers(SELLING_TOWER_MANAGER, errors) && ok;
  ok = LoadShopPowerUps(SELLING_SKILL_MANAGER, errors) && ok;
  ok = LoadCheckInGifts(CHECK_IN_GIFT_TABLE, errors) && ok;
  ok = LoadTips(TIP_MANAGER, errors) && ok;
  return ok;
}
