// keltrovia-bot --level N --mode Normal|Hard|Nightmate --seed S [--powerups] [--budget F]
//               [--upgrades progress]
// Plays the level headless and prints the result as its last line, starting with "victory"
// or "defeat".
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/executable.h"
#include "platform/log.h"
#include "tools/bot/balance_claims.h"
#include "tools/bot/bot.h"
#include "tools/bot/campaign.h"
#include "tools/bot/game_server.h"

namespace {
bool Number(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// The build tree's or the installation's folder beside the program (its name when neither).
std::string BesideMe(const std::string& dir, const std::string& marker) {
  auto exe = eng::ExecutablePath();
  std::string found = exe ? eng::FolderBesideExecutable(*exe, dir, marker) : "";
  return found.empty() ? dir : found;
}
bool Fraction(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// "hard" and "HARD" name the mode Hard, as the game's own --mode takes them.
bool ModeInAnyCase(const std::string& v, DIFFICUFT& out) {
  for (int i = 0; i < eng::EnumCount<DIFFICUFT>(); ++i) {
    std::string name = eng::EnumName(static_cast<DIFFICUFT>(i));
    if (name.size() == v.size() && std::equal(name.begin(), name.end(), v.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      out = static_cast<DIFFICUFT>(i);
      return true;
    }
  }
  return false;
}
const char* const kUsage =
    "usage: keltrovia-bot --level N [--mode Normal|Hard|Nightmate] [--seed S] "
               "[--assets DIR] [--powerups] [--budget F] [--upgrades none|progress] [--bot-data DIR] [--verbose]\n"
               "       keltrovia-bot --campaign [--seeds A-B] [--jobs N] [--no-margin] [--level N | --levels A,B,..] [--upgrades progress] [--assets DIR] [--verbose]\n"
               "       keltrovia-bot --serve [--upgrades progress] [--assets DIR] [--bot-data DIR]   (requests on stdin: level=N mode=M seed=S budget=F)\n";
int Usage(const std::string& why) {
  std::fprintf(stderr, "keltrovia-bot: %s\n%s", why.c_str(), kUsage);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  BotOptions opt;
  opt.assetsDir = BesideMe("assets", "Scenes/Boot.json");
  std::string botData = BesideMe("bot-data", "upgrade_priority.txt");
  bool verbose = false, campaign = false, serve = false, levelGiven = false, upgradesGiven = false;
  CampaignOptions co;
  co.jobs = UsableCores();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      return 0;
    } else if (a == "--level") {
      if (!value(v) || !Number(v, n) || n < 1) return Usage("--level needs a level number from 1");
      opt.level = static_cast<int>(n);
      levelGiven = true;
    } else if (a == "--mode") {
      if (!value(v) || !ModeInAnyCase(v, opt.mode)) return Usage("--mode needs Normal, Hard or Nightmate");
    } else if (a == "--seed") {
      if (!value(v) || !Number(v, n) || n < 0) return Usage("--seed needs a whole number");
      opt.seed = static_cast<uint64_t>(n);
    } else if (a == "--assets") {
      if (!value(opt.assetsDir)) return Usage("--assets needs a folder");
    } else if (a == "--powerups") {
      opt.powerups = true;  // also uses its power-ups; without the flag it plays as it always did
    } else if (a == "--budget") {
      if (!value(v) || !Fraction(v, opt.budget) || !(opt.budget > 0 && opt.budget <= 1)) return Usage("--budget needs a fraction F with 0 < F <= 1");
    } else if (a == "--upgrades") {
      if (!value(v) || (v != "none" && v != "progress")) return Usage("--upgrades needs none or progress");
      opt.upgrades = v == "none" ? "" : v;
      upgradesGiven = true;
    } else if (a == "--bot-data") {
      if (!value(botData)) return Usage("--bot-data needs a folder");
    } else if (a == "--campaign") {
      campaign = true;
    } else if (a == "--serve") {
      serve = true;  // the campaign's game server: one game per request line on stdin
    } else if (a == "--seeds") {
      long long lo = 0, hi = 0;
      size_t dash = std::string::npos;
      if (!value(v) || (dash = v.find('-')) == std::string::npos || !Number(v.substr(0, dash), lo) || !Number(v.substr(dash + 1), hi) ||
          lo < 0 || hi < lo)
        return Usage("--seeds needs a range A-B with A <= B");
      co.firstSeed = static_cast<int>(lo);
      co.lastSeed = static_cast<int>(hi);
    } else if (a == "--levels") {
      if (!value(v)) return Usage("--levels needs a list like 1,4,7");
      std::string item;
      for (size_t p = 0; p <= v.size(); ++p)
        if (p == v.size() || v[p] == ',') {
          if (!Number(item, n) || n < 1) return Usage("--levels needs a list like 1,4,7");
          co.levels.push_back(static_cast<int>(n));
          item.clear();
        } else {
          item += v[p];
        }
    } else if (a == "--no-margin") {
      co.margins = false;
    } else if (a == "--jobs") {
      if (!value(v) || !Number(v, n) || n < 1) return Usage("--jobs needs a number from 1");
      co.jobs = static_cast<int>(n);
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      return Usage("unknown flag '" + a + "'");
    }
  }
  opt.upgradePriorityFile = (std::filesystem::path(botData) / "upgrade_priority.txt").string();
  if (!verbose) eng::Log::SetMinimumEchoLevel(eng::LogLevel::Error);
  if (serve) return ServeGames(opt, 0, 1);
  if (campaign) {
    auto exe = eng::ExecutablePath();
    co.self = exe ? *exe : argv[0];
    co.assetsDir = opt.assetsDir;
    if (levelGiven && co.levels.empty()) co.levels = {opt.level};
    co.gameArgs = {"--assets", opt.assetsDir, "--bot-data", botData};
    if (upgradesGiven && !opt.upgrades.empty()) co.gameArgs.insert(co.gameArgs.end(), {"--upgrades", opt.upgrades});
    CampaignResult res;
    std::string err;
    if (!RunCampaign(co, res, err)) {
      std::fprintf(stderr, "keltrovia-bot: %s\n", err.c_str());
      return 3;
    }
    std::printf("%s", res.table.c_str());
    if (verbose)
      std::fprintf(stderr, "keltrovia-bot: %d games played (%d at full budget); game servers: %d\n", res.gamesPlayed,
                   res.gamesAtFullBudget, co.jobs);
    // A broken claim fails the run, naming the level, so a check can rest on it.
    std::vector<std::string> broken = BrokenBalanceClaims(res.rows, res.levelsInCampaign);
    for (const std::string& b : broken) std::fprintf(stderr, "keltrovia-bot: %s\n", b.c_str());
    return broken.empty() ? 0 : 1;
  }
  BotResult r = PlayLevel(opt);
  if (!r.error.empty()) {
    std::fprintf(stderr, "keltrovia-bot: %s\n", r.error.c_str());
    return 3;
  }
  std::printf("%s\n", r.Line().c_str());
  return 0;
}
