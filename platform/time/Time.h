#pragma once
// Time as components read it. Inside FixedUpdate, time and deltaTime are the fixed step's.
// Reads are inline loads from the current loop's clock (an idle clock when none runs), cheap
// enough for every update.
//
//   angle += 90.f * Time::deltaTime();
#include <algorithm>
#include <cstdint>

#include "platform/time/Clock.h"

namespace hatch {

class Time {
 public:
  static float time() { return static_cast<float>(timeAsDouble()); }
  static float deltaTime() {
    const Clock& c = *clock_;
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
  }
  static float unscaledTime() { return static_cast<float>(clock_->unscaledTime); }
  static float unscaledDeltaTime() { return clock_->unscaledDeltaTime; }
  static float timeScale() { return clock_->timeScale; }
  static void SetTimeScale(float scale) { clock_->timeScale = std::max(0.f, scale); }
  static float fixedDeltaTime() { return clock_->fixedDeltaTime; }
  static void SetFixedDeltaTime(float step) { clock_->fixedDeltaTime = std::max(0.0001f, step); }
  static std::int64_t frameCount() { return clock_->frameCount; }
  static int targetFrameRate() { return clock_->targetFrameRate; }
  static void SetTargetFrameRate(int fps) { clock_->targetFrameRate = fps; }
  // Exact double-precision clocks, for the engine's schedulers.
  static double timeAsDouble() {
    const Clock& c = *clock_;
    return c.inFixedStep ? c.fixedTime : c.time;
  }
  static double unscaledTimeAsDouble() { return clock_->unscaledTime; }

 private:
  friend class FrameLoop;  // points clock_ at the current loop's clock
  static inline Clock idle_;
  static inline Clock* clock_ = &idle_;
};

}  // namespace hatch
