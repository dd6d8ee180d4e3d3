#include "tools/bot/balance_claims.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace {

constexpr double kWinShare = 0.8;
constexpr int kModesDifferFrom = 4;
constexpr double kStep = 1.0 / kBudgetSteps;
constexpr double kMaxDrop = 0.1, kNear = 0.1;
constexpr double kFirstNormal = 0.35, kLastNormal = 0.8;
constexpr double kPurseLow = 0.15, kPurseHigh = 0.35;

std::string F2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

std::string Name(const CampaignRow& r) { return "level " + std::to_string(r.level) + " " + r.mode; }

}  // namespace

std::vector<std::string> BrokenBalanceClaims(const std::vector<CampaignRow>& rows, int lastLevel) {
  std::vector<std::string> out;
  std::map<std::pair<int, std::string>, const CampaignRow*> at;
  for (const CampaignRow& r : rows) at[{r.level, r.mode}] = &r;
  auto row = [&](int level, const char* mode) -> const CampaignRow* {
    auto it = at.find({level, mode});
    return it == at.end() ? nullptr : it->second;
  };
  // Slightly under a step, so margins that are means of steps compare as the steps do.
  const double eps = 1e-6;
  for (const CampaignRow& r : rows)
    if (r.games > 0 && r.wins < kWinShare * r.games - eps)
      out.push_back(Name(r) + ": won " + std::to_string(r.wins) + "/" + std::to_string(r.games) + " at full budget, under 80 %");
  for (const CampaignRow& r : rows) {
    if (r.groupSteps.empty() || r.level < kModesDifferFrom || r.mode == "Normal") continue;
    const CampaignRow* below = row(r.level, r.mode == "Hard" ? "Normal" : "Hard");
    if (!below || below->groupSteps.empty()) continue;
    double need = std::max({r.Spread(), below->Spread(), kStep});
    double gap = r.Margin() - below->Margin();
    if (gap < need - eps)
      out.push_back(Name(r) + ": margin " + F2(r.Margin()) + " is " + F2(gap) + " above " + below->mode + "'s " + F2(below->Margin()) +
                    ", less than the " + F2(need) + " the spread needs");
  }
  for (const CampaignRow& r : rows) {
    if (r.mode != "Normal" || r.groupSteps.empty()) continue;
    const CampaignRow* before = r.level > kModesDifferFrom ? row(r.level - 1, "Normal") : nullptr;
    if (before && !before->groupSteps.empty() && r.Margin() < before->Margin() - kMaxDrop - eps)
      out.push_back(Name(r) + ": margin " + F2(r.Margin()) + " drops more than " + F2(kMaxDrop) + " from level " +
                    std::to_string(before->level) + "'s " + F2(before->Margin()));
    double aim = r.level == kModesDifferFrom ? kFirstNormal : r.level == lastLevel ? kLastNormal : -1;
    if (aim >= 0 && std::fabs(r.Margin() - aim) > kNear + eps)
      out.push_back(Name(r) + ": margin " + F2(r.Margin()) + ", not within " + F2(kNear) + " of " + F2(aim));
  }
  for (const CampaignRow& r : rows)
    if (r.mode == "Normal" && r.purseShare > 0 && (r.purseShare < kPurseLow - eps || r.purseShare > kPurseHigh + eps))
      out.push_back(Name(r) + ": the purse is " + std::to_string(static_cast<int>(std::lround(r.purseShare * 100))) +
                    " % of the battle's income, outside 15 to 35 %");
  return out;
}
