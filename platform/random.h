#pragma once
// The one seedable random generator of the engine.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void InitState(uint64_t seed);
  // A float in the closed range [min, max].
  static float Range(float min, float max);
  // A whole number in the half-open range [min, max); min when max <= min.
  static int Range(int min, int max);
  static float value();  // [0, 1]
};

}  // namespace eng
