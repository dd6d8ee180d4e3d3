#pragma once
// Frame time. Scaled time follows the global time scale; real time does not.
namespace eng {

class Time {
 public:
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static float time();               // scaled seconds since start
  static float unscaledTime();       // real seconds since start
  static double timeExact();         // the same clocks at full precision
  static double unscaledTimeExact();
  static float timeScale();
  static void SetTimeScale(float s);  // negative values are taken as 0
  static long long frameCount();
  static int targetFrameRate();      // -1: as fast as the display allows
  static void SetTargetFrameRate(int fps);
};

struct TimeState {
  double time = 0, unscaled = 0;
  float delta = 0, unscaledDelta = 0, scale = 1;
  long long frame = 0;
  int targetFrameRate = -1;
};

}  // namespace eng
