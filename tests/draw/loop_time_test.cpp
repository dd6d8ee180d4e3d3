// A looping clip's time is the float remainder of its play time by its length, bit for bit:
// a single ulp off moves a key, a sprite frame or a part by a frame's worth, and the game's
// outcomes are kept identical across builds. Checked against the library's remainder where a
// shortcut goes wrong: exact multiples and their neighbours, lengths with no exact binary
// form, long play, and the values the shortcut hands back to the library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/anim/clip_time.h"

namespace kt {
namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

void ExpectSameAsLibrary(float time, float length) {
  float want = std::fmod(time, length), got = eng::LoopTime(time, length);
  if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << time << " mod " << length;
  else EXPECT_EQ(Bits(got), Bits(want)) << time << " mod " << length << ": " << got << " against " << want;
}

TEST(LoopTime, MultiplesOfTheLengthAndTheirNeighbours) {
  const float lengths[] = {1.0f, 0.5f, 0.1f, 1.0f / 3.0f, 0.35f, 1.2f, 2.7f, 0.016666668f, 7.0f};
  for (float len : lengths)
    for (int k : {0, 1, 2, 3, 10, 59, 60, 61, 1000, 4097, 123457}) {
      float t = static_cast<float>(k) * len;
      ExpectSameAsLibrary(t, len);
      ExpectSameAsLibrary(std::nextafter(t, 0.0f), len);
      ExpectSameAsLibrary(std::nextafter(t, std::numeric_limits<float>::infinity()), len);
    }
}

TEST(LoopTime, AnHourOfFramesAsTheAnimatorAddsThem) {
  // The animator adds each frame's step to a float; at two speeds, over a game's hour.
  for (float len : {0.4f, 0.6f, 1.0f / 3.0f}) {
    for (float speed : {1.0f, 2.0f}) {
      float t = 0;
      for (int frame = 0; frame < 60 * 3600; ++frame) {
        t += (1.0f / 60.0f) * speed;
        float want = std::fmod(t, len), got = eng::LoopTime(t, len);
        if (Bits(got) != Bits(want)) {
          ADD_FAILURE() << "frame " << frame << ": " << t << " mod " << len << " gives " << got << ", the library " << want;
          break;
        }
      }
    }
  }
}

TEST(LoopTime, ValuesOutsideTheShortcutGoToTheLibrary) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float time, length;
  } cases[] = {
      {-0.25f, 1.0f},       // played backwards
      {-3.5f, 0.7f},
      {1.0e9f, 1.0e-3f},    // a quotient past what a double holds exactly
      {3.0e38f, 1.0e-30f},
      {5.0f, 0.0f},         // no length
      {5.0f, -2.0f},
      {inf, 1.0f},
      {nan, 1.0f},
      {1.0f, nan},
      {1.0e-40f, 3.0e-41f},  // subnormal
      {0.0f, 1.0f},
      {-0.0f, 1.0f},
  };
  for (const Case& c : cases) ExpectSameAsLibrary(c.time, c.length);
}

}  // namespace
}  // namespace kt
