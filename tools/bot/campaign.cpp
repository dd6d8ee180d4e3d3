#include "tools/bot/campaign.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "tools/bot/game_server.h"
#include "tools/bot/server_pool.h"

namespace {

const char* const kModes[] = {"Normal", "Hard", "Nightmate"};
constexpr int kBudgetSteps = 20;  // budgets 0.05, 0.10, ... 1.00

struct Game {
  bool ran = false, victory = false;
  int hearts = 0, stars = 0;
  std::string line;
};

std::vector<std::string> ServerArgs(const CampaignOptions& opt) {
  std::vector<std::string> args{"--serve"};
  args.insert(args.end(), opt.gameArgs.begin(), opt.gameArgs.end());
  return args;
}

int Field(const std::string& line, const std::string& key) {
  size_t p = line.find(" " + key + "=");
  return p == std::string::npos ? 0 : std::atoi(line.c_str() + p + key.size() + 2);
}

class Runner {
 public:
  Runner(const CampaignOptions& opt) : opt_(opt), servers_(opt.self, ServerArgs(opt), std::max(1, opt.jobs)) {}

  Game Play(int level, const char* mode, int seed, int budgetStep) {
    // A later level plays longer: its games go first, so the last minutes are not one long
    // level's margin search on one core while the other waits.
    std::string answer = servers_.Ask(GameRequest(level, mode, seed, std::to_string(budgetStep * 0.05)), level);
    Game g;
    if (answer.rfind("victory", 0) == 0 || answer.rfind("defeat", 0) == 0) g.line = answer;
    g.ran = !g.line.empty();
    g.victory = g.line.rfind("victory", 0) == 0;
    g.hearts = Field(g.line, "hearts");
    g.stars = Field(g.line, "stars");
    return g;
  }

  // All seeds of one level and mode at one budget, side by side.
  std::vector<Game> PlaySeeds(int level, const char* mode, int budgetStep) {
    std::vector<std::future<Game>> fs;
    for (int s = opt_.firstSeed; s <= opt_.lastSeed; ++s)
      fs.push_back(std::async(std::launch::async, [=, this] { return Play(level, mode, s, budgetStep); }));
    std::vector<Game> out;
    for (auto& f : fs) out.push_back(f.get());
    return out;
  }

  int Seeds() const { return opt_.lastSeed - opt_.firstSeed + 1; }
  // Wins needed of the seeds: at least three in five.
  int Needed() const { return (3 * Seeds() + 4) / 5; }
  bool Enough(const std::vector<Game>& gs) const {
    int wins = static_cast<int>(std::count_if(gs.begin(), gs.end(), [](const Game& g) { return g.victory; }));
    return wins >= Needed();
  }
  // Whether enough seeds win at this budget, playing them one after another and stopping as
  // soon as the answer is known (the other rows keep the cores busy meanwhile). False with
  // `ran` false when a game did not run.
  bool WinsEnough(int level, const char* mode, int budgetStep, bool& ran) {
    int wins = 0, losses = 0;
    for (int s = opt_.firstSeed; s <= opt_.lastSeed && wins < Needed() && losses <= Seeds() - Needed(); ++s) {
      Game g = Play(level, mode, s, budgetStep);
      ran = ran && g.ran;
      (g.victory ? wins : losses)++;
    }
    return wins >= Needed();
  }

 private:
  const CampaignOptions& opt_;
  ServerPool servers_;
};

double Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, v == static_cast<int>(v) ? "%.0f" : "%.1f", v);
  return b;
}

std::string Fixed2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

struct Row {
  int level = 0;
  const char* mode = "";
  int wins = 0;
  double hearts = 0, stars = 0;
  int marginStep = 0;  // 0: not won at full budget
  bool ran = true;
  bool won = false;  // at least three in five at full budget
};

Row Measure(Runner& run, int level, const char* mode, bool margins) {
  Row r;
  r.level = level;
  r.mode = mode;
  std::vector<Game> full = run.PlaySeeds(level, mode, kBudgetSteps);
  std::vector<int> hearts, stars;
  for (const Game& g : full) {
    r.ran = r.ran && g.ran;
    r.wins += g.victory;
    hearts.push_back(g.hearts);
    stars.push_back(g.victory ? g.stars : 0);
  }
  r.hearts = Median(hearts);
  r.stars = Median(stars);
  r.won = run.Enough(full);
  if (!r.ran || !r.won || !margins) return r;
  // Winning grows with the budget: the smallest winning step by halving the range.
  int lo = 1, hi = kBudgetSteps;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (run.WinsEnough(level, mode, mid, r.ran)) hi = mid;
    else lo = mid + 1;
  }
  r.marginStep = r.ran ? hi : 0;
  return r;
}

}  // namespace

int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool RunCampaign(const CampaignOptions& opt, CampaignResult& out, std::string& error) {
  int levels = 0;
  while (std::filesystem::exists(std::filesystem::path(opt.assetsDir) / "Levels" / ("LEVEL_" + std::to_string(levels + 1) + ".json"))) ++levels;
  if (levels == 0) {
    error = "no level templates in '" + opt.assetsDir + "/Levels'";
    return false;
  }
  for (int l : opt.levels)
    if (l < 1 || l > levels) {
      error = "there is no level " + std::to_string(l) + " (the campaign has " + std::to_string(levels) + ")";
      return false;
    }
  Runner run(opt);
  std::vector<std::future<Row>> rows;
  for (int l = 1; l <= levels; ++l) {
    if (!opt.levels.empty() && std::find(opt.levels.begin(), opt.levels.end(), l) == opt.levels.end()) continue;
    for (const char* m : kModes) rows.push_back(std::async(std::launch::async, [&run, l, m, &opt] { return Measure(run, l, m, opt.margins); }));
  }
  std::ostringstream o;
  o << "| level | mode | wins | median hearts | median stars | margin |\n|---|---|---|---|---|---|\n";
  out.lost.clear();
  for (auto& f : rows) {
    Row r = f.get();
    if (!r.ran) {
      error = "a game of level " + std::to_string(r.level) + " in " + r.mode + " did not run";
      return false;
    }
    if (!r.won) out.lost.push_back("level " + std::to_string(r.level) + " " + r.mode);
    o << "| " << r.level << " | " << r.mode << " | " << r.wins << "/" << run.Seeds() << " | " << Num(r.hearts) << " | " << Num(r.stars)
      << " | " << (!opt.margins ? std::string("-") : r.marginStep ? Fixed2(r.marginStep * 0.05) : std::string("none")) << " |\n";
  }
  out.table = o.str();
  return true;
}
