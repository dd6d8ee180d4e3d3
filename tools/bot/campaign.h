#pragma once
// keltrovia-bot --campaign: every level in every mode over a range of seeds, each game in a
// process of its own (forked by one `--serve` process per core, see game_server.h), as many at
// a time as there are cores. Processes, not threads: the game keeps its running state in
// process-wide statics (the published instances, the event hub, the user-interface system, the
// resource cache), so two battles cannot share a process.
//
// Prints a table: wins, median hearts and stars at full budget; the level's margin and its
// spread; and the purse as a share of the battle's income. The seeds fall into groups of five;
// a group's margin is the smallest budget fraction (in steps of 0.05) that still wins at least
// three of its five seeds (margin_search.h). The row's margin is the mean of its groups'
// margins and the spread their range: how far the margin moves with the seeds alone.
#include <string>
#include <vector>

#include "tools/bot/margin_search.h"

struct CampaignOptions {
  std::string self;                   // this program, run as the game servers
  std::vector<std::string> gameArgs;  // passed to every game (--assets, --upgrades, ...)
  std::string assetsDir;              // where the levels are counted
  int firstSeed = 1, lastSeed = 5;    // with margins, a whole number of groups of five
  int jobs = 1;
  std::vector<int> levels;  // empty: every level
  bool margins = true;  // false: only the games at full budget
};

// One level in one mode.
struct CampaignRow {
  int level = 0;
  std::string mode;
  int wins = 0, games = 0;  // at full budget
  double hearts = 0, stars = 0;
  // Each group's margin in budget steps of 0.05; kBudgetSteps + 1 for a group not won at full
  // budget. Empty without margins.
  std::vector<int> groupSteps;
  double purseShare = 0;  // the starting coins over all the battle's coins (purse and earnings; median)
  bool ran = true;

  double Margin() const;  // the mean of the groups' margins, as a fraction
  double Spread() const;  // their range
};

struct CampaignResult {
  std::string table;  // markdown
  std::vector<CampaignRow> rows;
  int levelsInCampaign = 0;
  int gamesPlayed = 0, gamesAtFullBudget = 0;
};

// The cores this process may run on (its affinity mask where the system has one, so
// `taskset -c 0,1` means two), at least 1.
int UsableCores();

// False (with `error`) when no level is found, the seeds of margins are not whole groups of
// five, or a game does not run.
bool RunCampaign(const CampaignOptions& opt, CampaignResult& out, std::string& error);
