#pragma once
// The pace of a window's frames on a machine that cannot hold the display's rate. Each frame's
// step of game time is the real time it took, so the battle runs at its own speed however
// slowly it is drawn (no slow motion); only a lone stall far beyond the frames before it (the
// window dragged, the machine busy for a moment) counts for less, so the game does not leap.
// Frames that keep taking long are the pace, not a stall: their steps are taken whole, up to a
// quarter of a second (below four frames a second the game does slow down rather than jump).
// Once a minute of real time it says the frame rate it held, for the log at debug level.
#include <optional>
#include <string>

namespace eng {

class FramePacer {
 public:
  // `displayHz`: the display's refresh rate (its period is what "slow" is measured against).
  explicit FramePacer(double displayHz = 60) : period_(displayHz > 0 ? 1.0 / displayHz : 1.0 / 60) {}
  void SetDisplayRate(double hz) {
    if (hz > 0) period_ = 1.0 / hz;
  }
  // The game-time step for a frame that took `real` seconds since the last.
  double Step(double real);
  // Whether the recent frames take longer than the display's period.
  bool Behind() const { return typical_ > period_ * 1.05; }
  // Once a minute of real time (then empty until the next): the frame rate held over it.
  std::optional<std::string> Report();

  static constexpr double kStall = 0.1;     // the most a lone stall counts for
  static constexpr double kLongest = 0.25;  // the longest step of a slow pace
  static constexpr double kReportEvery = 60;

 private:
  double period_;
  double typical_ = 0;  // a running mean of the recent frames' real time
  double since_ = 0, slowest_ = 0;
  long long frames_ = 0;
};

}  // namespace eng
