#pragma once
// keltrovia-bot --campaign: every level in every mode over a range of seeds, each game in a
// process of its own (forked by one `--serve` process per core, see game_server.h), as many at
// a time as there are cores. Processes, not threads: the game
// keeps its running state in process-wide statics (the published instances, the event hub,
// the user-interface system, the resource cache), so two battles cannot share a process. Prints a table: wins, median hearts and stars at full budget, and the
// level's margin, the smallest budget fraction (in steps of 0.05) that still wins at least
// three in five of the seeds (found by halving the range; the seeds of one budget are played
// in turn and stop as soon as the answer is known).
#include <string>
#include <vector>

struct CampaignOptions {
  std::string self;                   // this program, run as the game servers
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

// The cores this process may run on (its affinity mask where the system has one, so
// `taskset -c 0,1` means two), at least 1.
int UsableCores();

// False (with `error`) when no level is found or a game does not run.
bool RunCampaign(const CampaignOptions& opt, CampaignResult& out, std::string& error);
