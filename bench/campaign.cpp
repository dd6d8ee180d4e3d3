// The balance table's cost: `keltrovia-bot --campaign --seeds 1-20 --upgrades progress`, every
// level in every mode, margin search included, its games spread over the cores this process
// may use (run it under `taskset -c 0,1` for the two-core figure). Beside it the games at full
// budget alone (--no-margin), the floor every table pays.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tools/bot/campaign.h"

namespace {

// Runs the bot, counting the table's rows and the games it played (its --verbose line); false
// when it did not run (exit 1, a row lost, is still a whole table).
bool RunBot(const std::string& args, int& rows, int& games, std::string& error) {
  std::string cmd = std::string("'") + KEL_BOT_PROGRAM + "' " + args + " 2>&1";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) {
    error = "cannot start " + cmd;
    return false;
  }
  rows = 0;
  games = 0;
  std::array<char, 512> buf{};
  std::string last;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), f)) {
    std::string l = buf.data();
    rows += l.rfind("| ", 0) == 0 && l.rfind("| level", 0) != 0;
    if (size_t p = l.find(" games played"); p != std::string::npos && l.rfind("keltrovia-bot: ", 0) == 0) games = std::atoi(l.c_str() + 15);
    last = l;
  }
  int status = pclose(f);
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 0 && code != 1) {
    error = "keltrovia-bot exited with " + std::to_string(code) + ": " + last;
    return false;
  }
  return true;
}

void Campaign(benchmark::State& state, const std::string& args) {
  int rows = 0, games = 0;
  std::string error;
  for (auto _ : state)
    if (!RunBot(args + " --verbose", rows, games, error) || rows == 0 || games < rows) {
      state.SkipWithError(error.empty() ? "the bot played no table" : error.c_str());
      return;
    }
  state.counters["rows"] = rows;
  state.counters["games"] = games;
  state.counters["cores"] = UsableCores();
  // The machine is shared: its load says how far the wall time is the program's own.
  double load = 0;
  if (getloadavg(&load, 1) == 1) state.counters["load_average"] = load;
}

void BM_CampaignWithMargins(benchmark::State& state) { Campaign(state, "--campaign --seeds 1-20 --upgrades progress"); }
void BM_CampaignFullBudgetOnly(benchmark::State& state) { Campaign(state, "--campaign --seeds 1-20 --upgrades progress --no-margin"); }

}  // namespace

BENCHMARK(BM_CampaignWithMargins)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CampaignFullBudgetOnly)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
