#include "platform/frame_pacer.h"

#include <algorithm>
#include <cstdio>

namespace eng {

double FramePacer::Step(double real) {
  if (real < 0) real = 0;
  since_ += real;
  slowest_ = std::max(slowest_, real);
  ++frames_;
  // A frame up to twice the recent pace (and anything below the stall bar) is taken whole; one
  // far beyond it is a stall. The pace follows the frames within a few of them.
  const double allowed = std::clamp(2 * typical_, kStall, kLongest);
  const double step = std::min(real, allowed);
  typical_ = typical_ == 0 ? std::min(real, kStall) : typical_ + (std::min(real, kLongest) - typical_) * 0.2;
  return step;
}

std::optional<std::string> FramePacer::Report() {
  if (since_ < kReportEvery || frames_ == 0) return std::nullopt;
  char line[160];
  std::snprintf(line, sizeof line, "frame rate: %.1f frames a second over the last %.0f s (display %.0f Hz, slowest frame %.0f ms)%s",
                static_cast<double>(frames_) / since_, since_, 1.0 / period_, slowest_ * 1000,
                Behind() ? "; behind the display, game time kept to real time" : "");
  since_ = slowest_ = 0;
  frames_ = 0;
  return std::string(line);
}

}  // namespace eng
