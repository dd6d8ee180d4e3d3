#include "tools/bot/campaign.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "tools/bot/game_server.h"
#include "tools/bot/server_environment.h"
#include "tools/bot/server_pool.h"

namespace {

const char* const kModes[] = {"Normal", "Hard", "Nightmate"};

struct Game {
  bool ran = false, victory = false;
  int hearts = 0, stars = 0, coinsGot = 0;
  std::string line;
};

std::vector<std::string> ServerArgs(const CampaignOptions& opt) {
  std::vector<std::string> args{"--serve"};
  args.insert(args.end(), opt.gameArgs.begin(), opt.gameArgs.end());
  return args;
}

// The leading space keeps a key from matching the tail of a longer one. The number ends at the
// first non-digit, so " hearts=9/10" gives 9; a missing key gives 0.
int Field(const std::string& line, const std::string& key) {
  size_t p = line.find(" " + key + "=");
  return p == std::string::npos ? 0 : std::atoi(line.c_str() + p + key.size() + 2);
}

class Runner {
 public:
  Runner(const CampaignOptions& opt, const std::vector<std::string>& environment)
      : opt_(opt), servers_(opt.self, ServerArgs(opt), std::max(1, opt.jobs), environment) {}

  Game Play(int level, const char* mode, int seed, int budgetStep) {
    // A later level plays longer: its games go first, so the last minutes are not one long
    // level's margin search on one core while the other waits.
    std::string answer = servers_.Ask(GameRequest(level, mode, seed, std::to_string(budgetStep * 0.05)), level);
    ++played_;
    Game g;
    if (answer.rfind("victory", 0) == 0 || answer.rfind("defeat", 0) == 0) g.line = answer;
    g.ran = !g.line.empty();
    g.victory = g.line.rfind("victory", 0) == 0;
    g.hearts = Field(g.line, "hearts");
    g.stars = Field(g.line, "stars");
    size_t got = g.line.find(" coins_spent=");
    if (got != std::string::npos && (got = g.line.find('/', got)) != std::string::npos) g.coinsGot = std::atoi(g.line.c_str() + got + 1);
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
  int Groups() const { return (Seeds() + kSeedGroup - 1) / kSeedGroup; }
  int FirstSeed() const { return opt_.firstSeed; }
  int Played() const { return played_; }

 private:
  const CampaignOptions& opt_;
  ServerPool servers_;
  std::atomic<int> played_{0};
};

// Takes a copy, since it sorts; an even count gives the mean of the middle two, so 4 and 9 give
// 6.5.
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

// The coins a level starts with at full budget, from its template ("" and 0 when unreadable:
// the purse column then stays empty).
int PurseOf(const std::string& assetsDir, int level) {
  std::ifstream in(std::filesystem::path(assetsDir) / "Levels" / ("LEVEL_" + std::to_string(level) + ".json"));
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("components")) return 0;
  for (const auto& c : j.at("components"))
    if (c.value("type", "") == "TheLevel" && c.contains("fields")) {
      const auto& f = c.at("fields");
      return f.value("iBasePriceForTowerPos", 0) * f.value("iMAX_WAVE_CONFIG", 0);
    }
  return 0;
}

CampaignRow Measure(Runner& run, int level, const char* mode, bool margins, int purse) {
  CampaignRow r;
  r.level = level;
  r.mode = mode;
  std::vector<Game> full = run.PlaySeeds(level, mode, kBudgetSteps);
  std::vector<int> hearts, stars, got;
  RowOutcomes known;
  for (size_t i = 0; i < full.size(); ++i) {
    const Game& g = full[i];
    r.ran = r.ran && g.ran;
    r.wins += g.victory;
    known.Record(run.FirstSeed() + static_cast<int>(i), kBudgetSteps, g.victory);
    hearts.push_back(g.hearts);
    stars.push_back(g.victory ? g.stars : 0);
    got.push_back(g.coinsGot);
  }
  r.games = static_cast<int>(full.size());
  r.hearts = Median(hearts);
  r.stars = Median(stars);
  // The battle's income counts the purse too: every coin the player has to spend in it.
  double income = Median(got);
  r.purseShare = purse > 0 && income > 0 ? purse / income : 0;
  if (!r.ran || !margins) return r;
  // The seeds of one probe are played in turn and stop as soon as the answer is known (the
  // other rows keep the cores busy meanwhile).
  r.groupSteps = SearchGroupSteps(known, run.FirstSeed(), run.Groups(), [&](int seed, int step) {
    Game g = run.Play(level, mode, seed, step);
    r.ran = r.ran && g.ran;
    return g.victory;
  });
  return r;
}

}  // namespace

int UsableCores() {
#if defined(__linux__)
  // The affinity mask counts only the cores this process may run on, which can be fewer than the
  // machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double CampaignRow::Margin() const {
  if (groupSteps.empty()) return 0;
  double sum = 0;
  for (int st : groupSteps) sum += st;
  return sum / static_cast<double>(groupSteps.size()) / kBudgetSteps;
}

double CampaignRow::Spread() const {
  if (groupSteps.empty()) return 0;
  auto [lo, hi] = std::minmax_element(groupSteps.begin(), groupSteps.end());
  return static_cast<double>(*hi - *lo) / kBudgetSteps;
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
  if (opt.margins && (opt.lastSeed - opt.firstSeed + 1) % kSeedGroup != 0) {
    error = "the seeds come in groups of " + std::to_string(kSeedGroup) + " (1-5, 1-20, 21-30 ...)";
    return false;
  }
  ServerEnvironment env;
  Runner run(opt, env.Variables());
  std::vector<std::future<CampaignRow>> rows;
  for (int l = 1; l <= levels; ++l) {
    if (!opt.levels.empty() && std::find(opt.levels.begin(), opt.levels.end(), l) == opt.levels.end()) continue;
    int purse = PurseOf(opt.assetsDir, l);
    for (const char* m : kModes)
      rows.push_back(std::async(std::launch::async, [&run, l, m, &opt, purse] { return Measure(run, l, m, opt.margins, purse); }));
  }
  std::ostringstream o;
  o << "| level | mode | wins | median hearts | median stars | margin | spread | purse |\n|---|---|---|---|---|---|---|---|\n";
  out.rows.clear();
  out.levelsInCampaign = levels;
  for (auto& f : rows) {
    CampaignRow r = f.get();
    if (!r.ran) {
      error = "a game of level " + std::to_string(r.level) + " in " + r.mode + " did not run";
      return false;
    }
    bool groupLost = std::any_of(r.groupSteps.begin(), r.groupSteps.end(), [](int st) { return st > kBudgetSteps; });
    o << "| " << r.level << " | " << r.mode << " | " << r.wins << "/" << r.games << " | " << Num(r.hearts) << " | " << Num(r.stars) << " | "
      << (!opt.margins ? std::string("-") : groupLost ? std::string("none") : Fixed2(r.Margin())) << " | "
      << (!opt.margins || groupLost ? std::string("-") : Fixed2(r.Spread())) << " | "
      << (r.purseShare > 0 ? std::to_string(static_cast<int>(r.purseShare * 100 + 0.5)) + " %" : std::string("-")) << " |\n";
    out.rows.push_back(std::move(r));
  }
  out.table = o.str();
  out.gamesPlayed = run.Played();
  out.gamesAtFullBudget = static_cast<int>(rows.size()) * run.Seeds();
  return true;
}
