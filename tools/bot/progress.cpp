/*
 * Turns a text list into an ordered list of upgrades and buys from it with the stars of a made-up
 * record. A bad line discards the whole list. The stars are recorded before the first purchase,
 * and entries are tried once in list order, all on the process-wide data manager.
 */
#include "tools/bot/progress.h"

#include <fstream>

#include "core/the_data_manager.h"
#include "platform/enum.h"

std::vector<UPGRADE> ReadUpgradePriority(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the upgrade priority list '" + path + "'";
    return {};
  }
  std::vector<UPGRADE> out;
  std::string line;
  // Blank and comment lines are counted too, so n matches the line an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos || line[a] == '#') continue;
    size_t b = line.find_last_not_of(" \t\r");
    std::string name = line.substr(a, b - a + 1);
    UPGRADE u{};
    if (!eng::ParseEnum(name, u)) {
      error = path + ":" + std::to_string(n) + ": '" + name + "' is not an upgrade";
      return {};
    }
    out.push_back(u);
  }
  return out;
}

std::vector<std::string> BuyProgressUpgrades(int level, DIFFICUFT mode, int stars, const std::vector<UPGRADE>& priority) {
  std::vector<std::string> bought;
  TheDataManager* dm = TheDataManager::Instance.get();
  if (!dm) return bought;
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  TheDataManager::SaveBatch batch;
  // level counts from 1 and i from 0: level 4 fills records 0, 1 and 2, and level 1 fills none.
  for (int i = 0; i + 1 < level; ++i) {
    rec.SetStar(i, stars, DIFFICUFT::Normal);
    if (mode != DIFFICUFT::Normal) rec.SetStar(i, stars, mode);
  }
  auto& upgrades = dm->UPGRADE_DATA_MANAGER;
  for (UPGRADE u : priority) {
    auto* c = upgrades.Get(u);
    if (!c || c->ACTIVED()) continue;
    // The upgrade screen's rule: stars of a colour are earned in the mode of the same value.
    int available = rec.GetTotalStar(static_cast<DIFFICUFT>(eng::Value(c->eStarType))) - upgrades.GetTotalStarWasUsed(c->eStarType);
    // Goes on to the next entry, so a cheaper or differently coloured upgrade further down can
    // still be bought.
    if (available < c->iStarPrice) continue;
    c->ACTIVED(true);
    bought.emplace_back(eng::EnumName(u));
  }
  return bought;
}
