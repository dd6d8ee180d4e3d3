#pragma once
// Where a looping clip is after `time` seconds of play: exactly std::fmod(time, length), bit
// for bit, at a fraction of its cost. The library's float remainder walks the exponent gap one
// step at a time, and every playing loop asks for it every frame.
#include <cmath>

namespace eng {

inline float LoopTime(float time, float length) {
  // In double the quotient's whole part times the length is exact while the quotient stays
  // below 2^29 (29 + 24 bits fit 53), and so is the difference, the true remainder, a float.
  // Two floats' quotient is never within rounding of a whole number it does not equal, so the
  // floor is right; the two corrections only guard that. Anything else (a zero time too,
  // whose sign the library keeps) goes to the library.
  if (!(time > 0) || !(length > 0) || !(time < length * 536870912.0f)) return std::fmod(time, length);
  double x = time, y = length;
  double r = x - std::floor(x / y) * y;
  if (r < 0) r += y;
  else if (r >= y) r -= y;
  return static_cast<float>(r);
}

}  // namespace eng
