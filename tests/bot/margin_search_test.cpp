// The margin search gives every group the step of the plain walk (each probe playing its five
// seeds in order until three wins or three losses settle it), on outcome tables where winning
// grows with the budget and on ones where it does not, while playing no game twice and fewer
// games than the plain walk over each kind of table (a guess can miss on one table; where every
// probe is won by the first three seeds, as many).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tools/bot/margin_search.h"

namespace {

// Outcomes by (seed, step): a seed wins from its own threshold step up, except for `noise`
// of its games, flipped.
struct Table {
  std::map<std::pair<int, int>, bool> won;
  bool At(int seed, int step) const { return won.at({seed, step}); }
};

Table Make(uint32_t seed, int seeds, double noise, int lowest, int highest) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> threshold(lowest, highest);
  std::uniform_real_distribution<double> u(0, 1);
  Table t;
  for (int s = 1; s <= seeds; ++s) {
    int from = threshold(rng);
    for (int st = 1; st <= kBudgetSteps; ++st) t.won[{s, st}] = (st >= from) != (u(rng) < noise);
  }
  return t;
}

// The walk as written before any game was spared: seeds in order, nothing remembered.
std::vector<int> PlainWalk(const Table& t, int groups, int& games) {
  auto winsEnough = [&](int grp, int step) {
    int wins = 0, losses = 0;
    for (int s = 1 + grp * kSeedGroup; s < 1 + (grp + 1) * kSeedGroup && wins < kWinsNeeded && losses <= kSeedGroup - kWinsNeeded; ++s) {
      ++games;
      (t.At(s, step) ? wins : losses)++;
    }
    return wins >= kWinsNeeded;
  };
  std::vector<int> steps;
  int last = 0;
  for (int grp = 0; grp < groups; ++grp) {
    int fullWins = 0;
    for (int s = 1 + grp * kSeedGroup; s < 1 + (grp + 1) * kSeedGroup; ++s) fullWins += t.At(s, kBudgetSteps);
    int step = kBudgetSteps + 1;
    if (fullWins >= kWinsNeeded) {
      if (last == 0) {
        int lo = 1, hi = kBudgetSteps;
        while (lo < hi) {
          int mid = (lo + hi) / 2;
          if (winsEnough(grp, mid)) hi = mid;
          else lo = mid + 1;
        }
        step = hi;
      } else {
        step = std::min(last, kBudgetSteps);
        if (winsEnough(grp, step)) {
          while (step > 1 && winsEnough(grp, step - 1)) --step;
        } else {
          ++step;
          while (step < kBudgetSteps && !winsEnough(grp, step)) ++step;
        }
      }
      last = step;
    }
    steps.push_back(step);
  }
  return steps;
}

TEST(MarginSearch, GivesThePlainWalksStepsWithFewerGames) {
  struct Case {
    const char* what;
    double noise;
    int lowest, highest;
  } cases[] = {
      {"winning grows with the budget", 0.0, 1, 20},
      {"a few games against the trend", 0.1, 3, 18},
      {"many games against the trend", 0.3, 1, 20},
      {"some groups lost even at full budget", 0.15, 12, 26},
      {"every group won at the smallest budget", 0.0, 1, 1},
  };
  const int groups = 4;
  for (const Case& c : cases) {
    int plainTotal = 0, total = 0;
    for (uint32_t table = 1; table <= 40; ++table) {
      Table t = Make(table, groups * kSeedGroup, c.noise, c.lowest, c.highest);
      int plainGames = 0;
      std::vector<int> expected = PlainWalk(t, groups, plainGames);

      RowOutcomes known;
      for (int s = 1; s <= groups * kSeedGroup; ++s) known.Record(s, kBudgetSteps, t.At(s, kBudgetSteps));
      std::set<std::pair<int, int>> played;
      int games = 0;
      std::vector<int> steps = SearchGroupSteps(known, 1, groups, [&](int seed, int step) {
        EXPECT_TRUE(played.insert({seed, step}).second) << c.what << ": seed " << seed << " played twice at step " << step;
        EXPECT_NE(step, kBudgetSteps) << c.what << ": a full-budget game played again";
        ++games;
        return t.At(seed, step);
      });
      EXPECT_EQ(steps, expected) << c.what << ", table " << table;
      plainTotal += plainGames;
      total += games;
    }
    EXPECT_LE(total, plainTotal) << c.what;
  }
}

TEST(MarginSearch, GuessesFromTheNearestGameOfTheSeed) {
  RowOutcomes known;
  known.Record(1, 20, true);
  known.Record(1, 10, false);
  known.Record(2, 20, true);
  known.Record(2, 8, true);
  struct Case {
    int seed, step;
    bool guess;
    int distance;
  } cases[] = {
      {1, 10, false, 0},  // known
      {1, 12, false, 2},  // the loss at 10 is nearer than the win at 20
      {1, 16, true, 4},   // the win at 20 is nearer
      {1, 5, false, 5},   // a loss at a higher budget: likely a loss
      {2, 14, true, 6},   // as far from two wins: the one at a lower budget says more
      {3, 10, true, kBudgetSteps + 1},  // nothing known
  };
  for (const Case& c : cases) {
    int distance = -1;
    EXPECT_EQ(known.Guess(c.seed, c.step, distance), c.guess) << "seed " << c.seed << " step " << c.step;
    EXPECT_EQ(distance, c.distance) << "seed " << c.seed << " step " << c.step;
  }
}

}  // namespace
