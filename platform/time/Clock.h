#pragma once
#include <cstdint>

namespace hatch {

// The frame loop's view of time. Sums are doubles so long sessions don't drift.
struct Clock {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  double fixedTime = 0;     // scaled time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // cap on scaled deltaTime: a stall's fixed steps
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

}  // namespace hatch
