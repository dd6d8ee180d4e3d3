#pragma once
// keltrovia-bot --campaign: every level in every mode over a range of seeds, each game in a
// process of its own (the game keeps its state in one place per process), as many at a time
// as there are cores. Prints a table: wins, median hearts and stars at full budget, and the
// level's margin, the smallest budget fraction (in steps of 0.05) that still wins at least
// three in five of the seeds.
#include <string>
#include <vector>

struct CampaignOptions {
  std::string self;                   // this program, run once per game
  std::vector<std::string> gameArgs;  // passed to every game (--assets, --upgrades, ...)
  std::string assetsDir;              // where the levels are counted
  int firstSeed = 1, lastSeed = 5;
  int jobs = 1;
  std::vector<int> levels;  // empty: every level
  bool margins = true;  // false: only the games at full budget
};

struct CampaignResult {
  std::string table;  // markdown
  // The rows not won in at least three of five seeds at full budget, "level 7 Hard", ...
  std::vector<std::string> lost;
};

// False (with `error`) when no level is found or a game does not run.
bool RunCampaign(const CampaignOptions& opt, CampaignResult& out, std::string& error);
