#pragma once
// A battle benchmark measures a battle only while it is in play: the level running, the game
// neither over, won nor paused, and enemies walking. PlayCheck looks at every timed iteration
// (a few loads, no search) and, at the end, stops the benchmark with an error when any was out
// of play, and prints what the world held: enemies, towers, projectiles in flight.
//
// The benchmark worlds are upper bounds the real game does not reach: a level offers its next
// wave only once the last is cleared (battle/the_level.cpp), so hundreds of enemies never walk
// at once, and its pools hold some 130 projectiles of all kinds, where the dense battle has 200.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/battle_state.h"
#include "bench/dense_battle.h"

namespace bench {

class PlayCheck {
 public:
  // `enemies`: the crowd the benchmark's name promises (a tenth fewer passes: those just killed
  // or through are replaced after the frame).
  explicit PlayCheck(int enemies = 1) : least_(enemies - enemies / 10) {}
  // After each timed iteration's frame.
  void Frame() {
    ++frames_;
    out_ += !BattleInPlay(least_);
  }
  // The counters, and the error when the battle left play; `wantProjectiles` (0: any) is the
  // least the benchmark's name promises.
  void Finish(benchmark::State& state, int wantProjectiles = 0) const {
    const int inFlight = ProjectilesInFlight();
    state.counters["enemies"] = EnemiesAlive();
    state.counters["towers"] = TowersStanding();
    state.counters["projectiles"] = inFlight;
    state.counters["in_play_pct"] = frames_ ? 100.0 * static_cast<double>(frames_ - out_) / static_cast<double>(frames_) : 0;
    if (frames_ == 0 || out_ > 0) {
      state.SkipWithError(("the battle was out of play (or held fewer than " + std::to_string(least_) + " enemies) for " +
                           std::to_string(out_) + " of " + std::to_string(frames_) + " timed iterations")
                              .c_str());
    } else if (wantProjectiles > 0 && inFlight < wantProjectiles * 9 / 10) {
      state.SkipWithError(("only " + std::to_string(inFlight) + " projectiles in flight of the " + std::to_string(wantProjectiles) +
                           " it is meant to have")
                              .c_str());
    }
  }

 private:
  int least_;
  long long frames_ = 0, out_ = 0;
};

}  // namespace bench
