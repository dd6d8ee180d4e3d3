#include "tools/bot/margin_search.h"

#include <algorithm>
#include <cstdlib>

bool RowOutcomes::Known(int seed, int step, bool& victory) const {
  auto it = known_.find({seed, step});
  if (it == known_.end()) return false;
  victory = it->second;
  return true;
}

bool RowOutcomes::Guess(int seed, int step, int& distance) const {
  bool guess = true;
  int best = 2 * (kBudgetSteps + 1);  // twice the distance, one less for evidence that agrees with more coins helping
  for (auto it = known_.lower_bound({seed, 0}); it != known_.end() && it->first.first == seed; ++it) {
    int at = it->first.second;
    bool won = it->second;
    int score = 2 * std::abs(at - step) - ((won && at <= step) || (!won && at >= step) ? 1 : 0);
    if (score < best) {
      best = score;
      guess = won;
    }
  }
  distance = (best + 1) / 2;
  return guess;
}

bool GroupWinsEnough(RowOutcomes& known, int firstSeed, int step, const PlayAt& play) {
  struct Seed {
    int seed, distance;
    bool guess;
  };
  std::vector<Seed> seeds;
  int guessedWins = 0;
  for (int s = firstSeed; s < firstSeed + kSeedGroup; ++s) {
    Seed e{s, 0, false};
    e.guess = known.Guess(s, step, e.distance);
    guessedWins += e.guess;
    seeds.push_back(e);
  }
  // The known first (free), then the games likely to agree with the likely answer, surest
  // first; those likely to disagree last, as they are the ones an early answer spares.
  const bool likely = guessedWins >= kWinsNeeded;
  std::stable_sort(seeds.begin(), seeds.end(), [likely](const Seed& a, const Seed& b) {
    auto rank = [likely](const Seed& e) { return e.distance == 0 ? 0 : e.guess == likely ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rank(a) == 2 ? a.distance > b.distance : a.distance < b.distance;
  });
  int wins = 0, losses = 0;
  for (const Seed& e : seeds) {
    if (wins >= kWinsNeeded || losses > kSeedGroup - kWinsNeeded) break;
    bool won = false;
    if (!known.Known(e.seed, step, won)) {
      won = play(e.seed, step);
      known.Record(e.seed, step, won);
    }
    (won ? wins : losses)++;
  }
  return wins >= kWinsNeeded;
}

std::vector<int> SearchGroupSteps(RowOutcomes& known, int firstSeed, int groups, const PlayAt& play) {
  std::vector<int> steps;
  int last = 0;
  for (int grp = 0; grp < groups; ++grp) {
    const int first = firstSeed + grp * kSeedGroup;
    auto winsEnough = [&](int step) { return GroupWinsEnough(known, first, step, play); };
    int step = kBudgetSteps + 1;
    if (winsEnough(kBudgetSteps)) {
      if (last == 0) {
        int lo = 1, hi = kBudgetSteps;
        while (lo < hi) {
          int mid = (lo + hi) / 2;
          if (winsEnough(mid)) hi = mid;
          else lo = mid + 1;
        }
        step = hi;
      } else {
        step = std::min(last, kBudgetSteps);
        if (winsEnough(step)) {
          while (step > 1 && winsEnough(step - 1)) --step;
        } else {
          ++step;
          while (step < kBudgetSteps && !winsEnough(step)) ++step;
        }
      }
      last = step;
    }
    steps.push_back(step);
  }
  return steps;
}
