/*
 * One generator state, built on first use with seed 0, feeds each draw here, so a call to value()
 * or either Range shifts what the others return next, and InitState restarts them together.
 */
#include "platform/random.h"

namespace eng {
namespace {
// xoshiro256**: small, fast, and the same sequence on every platform for a seed.
struct Gen {
  uint64_t s[4];
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  void Seed(uint64_t seed) { for (auto& v : s) v = SplitMix(seed); }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t r = Rotl(s[1] * 5, 7) * 9, t = s[1] << 17;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t; s[3] = Rotl(s[3], 45);
    return r;
  }
};
Gen& G() {
  static Gen g = [] { Gen x; x.Seed(0); return x; }();
  return g;
}
}  // namespace

void Random::InitState(uint64_t seed) { G().Seed(seed); }

float Random::value() {
  // 24 random bits over 2^24 - 1: both ends reachable.
  return static_cast<float>(G().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * value();
  // Rounding can carry the sum just past an end, so it is held to the range.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  return v;
}

int Random::Range(int min, int max) {
  // An empty range takes no draw, so the sequence does not advance.
  if (max <= min) return min;
  // From INT_MIN to INT_MAX the span is 4294967295, too large for an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(G().Next() % span));
}

}  // namespace eng
