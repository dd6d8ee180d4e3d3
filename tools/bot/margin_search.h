#pragma once
// The margin search of one row (a level in a mode): for each group of five seeds, the smallest
// budget step that still wins at least three of its five games. The first group's step is
// found by halving the range, each next one by stepping from the one before (they lie close).
// Winning is not strictly monotone in the budget, so the answer is this walk's, probe for probe.
//
// A game is a pure function of its seed and budget, so the walk plays less without changing a
// single answer: a game already played (the full-budget row, an earlier probe) is not played
// again, and within a probe the seeds whose outcome is most likely to settle it go first (the
// answer, three wins of five, is the same in any order; only the games it takes change).
#include <functional>
#include <map>
#include <utility>
#include <vector>

inline constexpr int kSeedGroup = 5;
inline constexpr int kBudgetSteps = 20;  // budgets 0.05, 0.10, ... 1.00
inline constexpr int kWinsNeeded = 3;    // of a group's five seeds

// The outcomes of one row's games known so far, by seed and budget step.
class RowOutcomes {
 public:
  void Record(int seed, int step, bool victory) { known_[{seed, step}] = victory; }
  // False when that game has not been played.
  bool Known(int seed, int step, bool& victory) const;
  // The outcome the seed most likely has at `step`, from its game at the nearest step played
  // (a win at a lower budget or a loss at a higher one first, as more coins rarely hurt), and
  // how far that evidence lies (0: known; kBudgetSteps + 1: nothing known, a win guessed).
  bool Guess(int seed, int step, int& distance) const;
  size_t Size() const { return known_.size(); }

 private:
  std::map<std::pair<int, int>, bool> known_;
};

// Plays one game of the row: true for a victory.
using PlayAt = std::function<bool(int seed, int step)>;

// Whether the group of five seeds from `firstSeed` wins at least three games at `step`,
// playing (and recording) only the games not yet known, in the order that settles it soonest.
bool GroupWinsEnough(RowOutcomes& known, int firstSeed, int step, const PlayAt& play);

// Each group's margin in budget steps; kBudgetSteps + 1 for a group that wins fewer than three
// games at full budget (whose full-budget outcomes `known` must hold, as every group's).
std::vector<int> SearchGroupSteps(RowOutcomes& known, int firstSeed, int groups, const PlayAt& play);
