#pragma once
// A player: it builds on the choke points (the spots that reach the most road near the exits
// and where roads merge, see choke_points.h), upgrades the towers by the road where enemies get
// through, never sells, and calls every wave as soon as its mark shows (the first one after
// building), all through touches on the map and presses on the boards' buttons. With `powerups` it also uses its
// stock of power-ups: a fire or a freeze on a crowd near the end of a road, reinforcements in
// front of an enemy about to get through.
#include <cstdint>
#include <string>

#include "core/the_enum_manager.h"

struct BotOptions {
  int level = 1;  // 1-based
  DIFFICUFT mode = DIFFICUFT::Normal;
  uint64_t seed = 1;
  double maxGameSeconds = 3600;
  std::string assetsDir;
  std::string dataDir;  // empty: a fresh temporary folder
  bool powerups = false;
  double budget = 1.0;  // 0 < budget <= 1: the fraction of the coins it gets that it may spend
  // "progress": before the battle, the upgrades a player who won every earlier level with
  // two stars could buy, by the list in `upgradePriorityFile`. Empty: none.
  std::string upgrades;
  std::string upgradePriorityFile;
};

struct BotResult {
  bool victory = false;
  bool finished = false;  // the battle ended (victory or defeat) before the time limit
  int hearts = 0, heartsAtStart = 0;
  int stars = 0;
  int coinsSpent = 0;
  int coinsGot = 0;  // the purse at the start and every coin gained since
  int towersBuilt = 0, upgrades = 0;
  int towersSold = 0;  // towers it built that are gone (a touch that reached a sell button)
  int leaks = 0;       // enemies that got to a road's end
  int powerUpsUsed = -1;  // -1: not asked to use them (and not in the line)
  int upgradesBought = -1;  // -1: played without bought upgrades (and not in the line)
  double gameSeconds = 0, wallSeconds = 0;
  std::string error;  // set when the battle could not be started
  // "victory hearts=9/10 stars=3 coins_spent=840/1100 towers=6 upgrades=4 sold=0 leaks=1 game_seconds=512.3 wall_seconds=0.21"
  std::string Line() const;
};

BotResult PlayLevel(const BotOptions& opt);
// Stars by the victory rule: hearts kept over hearts at the start.
int StarsFor(int hearts, int heartsAtStart);
