// The synthesised clips as the build writes them: every effect of the table and every track of
// the soundtrack exists, is heard (not silent), never clips, and the music loops seamlessly
// at levels matched to each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/enum.h"
#include "platform/wav.h"
#include "platform/headless/harness.h"
#include "services/the_music.h"
#include "services/the_sound.h"

namespace {

struct Clip {
  eng::WavInfo info;
  std::vector<int16_t> s;
  double peakDb = -200, rmsDb = -200;
  int fullScale = 0;  // samples at or beyond 0.999 of full scale
};

Clip Read(const std::string& resourcePath) {
  Clip c;
  std::string err;
  std::string file = std::string(KEL_TEST_ASSETS) + "/" + resourcePath + ".wav";
  EXPECT_TRUE(eng::ReadWav(file, c.info, &c.s, err)) << err;
  double peak = 0, sum = 0;
  for (int16_t v : c.s) {
    double a = std::abs(static_cast<double>(v)) / 32768.0;
    peak = std::max(peak, a);
    sum += a * a;
    c.fullScale += a >= 0.999;
  }
  auto db = [](double x) { return x > 0 ? 20 * std::log10(x) : -200.0; };
  c.peakDb = db(peak);
  c.rmsDb = c.s.empty() ? -200 : db(std::sqrt(sum / static_cast<double>(c.s.size())));
  return c;
}

// The soundtrack as the first scene authors it.
std::vector<std::string> Soundtrack() {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  eng::Harness h(o);
  std::vector<std::string> out;
  if (!h.OpenScene("Boot") || !TheMusic::Instance) return out;
  for (auto& c : TheMusic::Instance->LIST_SOUNDTRACK) out.push_back(c ? c->resourcePath() : "(missing)");
  return out;
}

TEST(GeneratedClips, EveryEffectExistsIsHeardAndDoesNotClip) {
  for (int v = 0; v < eng::EnumCount<TheSound::SOUND_IN_GAME>(); ++v) {
    std::string name = eng::EnumName(static_cast<TheSound::SOUND_IN_GAME>(v));
    SCOPED_TRACE(name);
    Clip c = Read("Audio/" + name);
    ASSERT_FALSE(c.s.empty());
    EXPECT_EQ(c.info.sampleRate, 44100);
    EXPECT_EQ(c.info.bitsPerSample, 16);
    EXPECT_GT(c.info.seconds(), 0.03);
    EXPECT_LT(c.info.seconds(), 4.0) << "an effect is short";
    EXPECT_GT(c.peakDb, -12.0) << "loud enough to hear";
    EXPECT_LT(c.peakDb, -0.5) << "headroom below full scale";
    EXPECT_EQ(c.fullScale, 0);
    // No click at the end: the last samples fade to (near) silence.
    EXPECT_LT(std::abs(c.s.back()), 64);
    EXPECT_LT(std::abs(c.s.front()), 2000) << "no click at the start";
  }
}

TEST(GeneratedClips, MusicTracksAreLongLoopCleanlyAndMatchInLevel) {
  const auto soundtrack = Soundtrack();
  ASSERT_GE(soundtrack.size(), 4u) << "a title track and three battle tracks";
  EXPECT_EQ(soundtrack[0], "Audio/Music/title");
  std::vector<double> levels;
  for (auto& path : soundtrack) {
    SCOPED_TRACE(path);
    Clip c = Read(path);
    ASSERT_EQ(c.info.channels, 2);
    EXPECT_GE(c.info.seconds(), 60.0);
    EXPECT_LT(c.peakDb, -0.5);
    EXPECT_EQ(c.fullScale, 0);
    levels.push_back(c.rmsDb);
    // The loop seam: the step from the last frame to the first is no bigger than the steps the
    // music itself takes from frame to frame (a click would be a jump far beyond them).
    const size_t frames = c.s.size() / 2;
    ASSERT_GT(frames, 2u);
    std::vector<int> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i)
      steps.push_back(std::max(std::abs(c.s[2 * i] - c.s[2 * i - 2]), std::abs(c.s[2 * i + 1] - c.s[2 * i - 1])));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typicalBig = steps[steps.size() * 99 / 100];
    const int seam = std::max(std::abs(c.s[0] - c.s[2 * frames - 2]), std::abs(c.s[1] - c.s[2 * frames - 1]));
    EXPECT_LE(seam, typicalBig) << "a jump at the loop point";
  }
  auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 1.5) << "the tracks' levels differ";
}

}  // namespace
