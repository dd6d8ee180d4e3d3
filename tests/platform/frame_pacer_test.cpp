// The pace of a slow window: game time kept to real time when frames keep taking longer than
// the display's period, a lone stall counted short, and the frame rate said once a minute.
#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace {

// Game seconds over `frames` frames of `real` seconds each, after `warm` frames of 1/60 s.
double GameTime(eng::FramePacer& p, double real, int frames, int warm = 120) {
  for (int i = 0; i < warm; ++i) p.Step(1.0 / 60);
  double game = 0;
  for (int i = 0; i < frames; ++i) game += p.Step(real);
  return game;
}

TEST(FramePacer, SlowFramesKeepGameTimeToRealTime) {
  struct Case {
    const char* what;
    double real;
    int frames;
    double least;  // of game time over real time
  };
  const Case cases[] = {
      {"at the display's rate", 1.0 / 60, 600, 0.999},
      {"at 24 frames a second", 1.0 / 24, 240, 0.999},
      {"at 7 frames a second (beyond the stall bar)", 1.0 / 7, 70, 0.97},  // a few short steps while the pace is learnt
      {"at 5 frames a second", 0.2, 50, 0.95},
  };
  for (const Case& k : cases) {
    eng::FramePacer p(60);
    double game = GameTime(p, k.real, k.frames);
    EXPECT_GE(game / (k.real * k.frames), k.least) << k.what;
    EXPECT_LE(game, k.real * k.frames + 1e-9) << k.what;
    EXPECT_EQ(p.Behind(), k.real > 1.0 / 55) << k.what;
  }
}

TEST(FramePacer, ALoneStallIsNotALeap) {
  eng::FramePacer p(60);
  GameTime(p, 1.0 / 60, 0);
  EXPECT_DOUBLE_EQ(p.Step(2.0), eng::FramePacer::kStall);
  EXPECT_NEAR(p.Step(1.0 / 60), 1.0 / 60, 1e-12);
  // Below four frames a second the steps stop at the longest.
  for (int i = 0; i < 40; ++i) p.Step(0.5);
  EXPECT_DOUBLE_EQ(p.Step(0.5), eng::FramePacer::kLongest);
}

TEST(FramePacer, SaysTheFrameRateOnceAMinute) {
  eng::FramePacer p(60);
  int said = 0;
  std::string last;
  for (int i = 0; i < 30 * 125; ++i) {  // 125 s at 30 frames a second
    p.Step(1.0 / 30);
    if (auto line = p.Report()) {
      ++said;
      last = *line;
    }
  }
  EXPECT_EQ(said, 2);
  EXPECT_NE(last.find("30.0 frames a second"), std::string::npos) << last;
  EXPECT_NE(last.find("behind the display"), std::string::npos) << last;
}

}  // namespace
