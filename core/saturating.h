#pragma once
// Sums of stored counts stop at the ends of their type instead of wrapping: a save may hold a
// gem count of 2147483647, and a pack bought on top must not turn it negative.
#include <limits>

inline int AddClamped(int a, int b) {
  const long long s = static_cast<long long>(a) + b;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}
