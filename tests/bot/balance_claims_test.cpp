// The campaign's claims: each broken one is named with its level and mode, and a table that
// holds them all passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bot/balance_claims.h"

namespace {

CampaignRow R(int level, const char* mode, std::vector<int> steps, int wins = 20, double purse = 0.25) {
  CampaignRow r;
  r.level = level;
  r.mode = mode;
  r.wins = wins;
  r.games = 20;
  r.groupSteps = std::move(steps);
  r.purseShare = purse;
  return r;
}

// Levels 4 and 5 of a five-level campaign, every claim held: Normal about 0.35 then about 0.8,
// each mode a clear step above the one below.
std::vector<CampaignRow> Holding() {
  return {R(4, "Normal", {7, 7, 7, 8}), R(4, "Hard", {10, 10, 10, 10}), R(4, "Nightmate", {12, 12, 13, 13}),
          R(5, "Normal", {15, 16, 16, 16}), R(5, "Hard", {18, 18, 18, 18}), R(5, "Nightmate", {20, 20, 20, 20})};
}

struct Case {
  const char* what;
  int row;  // in Holding()
  CampaignRow changed;
  const char* named;  // the start of the one sentence expected
  int lastLevel = 5;
};

class BalanceClaims : public ::testing::TestWithParam<Case> {};

TEST(BalanceClaimsHold, NothingBrokenInAHoldingTable) { EXPECT_TRUE(BrokenBalanceClaims(Holding(), 5).empty()); }

TEST_P(BalanceClaims, NamesTheLevelThatBreaksOne) {
  std::vector<CampaignRow> rows = Holding();
  rows[static_cast<size_t>(GetParam().row)] = GetParam().changed;
  std::vector<std::string> broken = BrokenBalanceClaims(rows, GetParam().lastLevel);
  ASSERT_EQ(broken.size(), 1u) << GetParam().what << (broken.empty() ? "" : ": " + broken[0]);
  EXPECT_EQ(broken[0].rfind(GetParam().named, 0), 0u) << broken[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalanceClaims,
    ::testing::Values(Case{"too few wins", 2, R(4, "Nightmate", {12, 12, 13, 13}, 15), "level 4 Nightmate: won 15/20"},
                      Case{"Hard inside Normal's spread", 1, R(4, "Hard", {8, 9, 9, 10}), "level 4 Hard: margin"},
                      Case{"Nightmate not above Hard", 5, R(5, "Nightmate", {18, 18, 18, 18}), "level 5 Nightmate: margin"},
                      Case{"Normal starts too loose", 0, R(4, "Normal", {2, 2, 2, 2}), "level 4 Normal: margin 0.10, not within"},
                      Case{"Normal drops", 3, R(5, "Normal", {5, 5, 5, 5}), "level 5 Normal: margin 0.25 drops", 6},
                      Case{"a purse too large", 0, R(4, "Normal", {7, 7, 7, 8}, 20, 0.6), "level 4 Normal: the purse is 60 %"}));

}  // namespace
