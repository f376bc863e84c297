#pragma once
#include <cstdint>

namespace hatch {

// Time as components read it. Inside FixedUpdate, time and deltaTime are the fixed step's.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static std::int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Exact double-precision clocks, for the engine's schedulers.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
};

}  // namespace hatch
