/*
 * Answers time queries from the clock of whichever FrameLoop is current at the moment of the call,
 * and writes settings into that same clock, so switching loops changes both what is read and what
 * is set.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/time/FrameLoop.h"

namespace hatch {
namespace {
// With no current loop, one static clock stands in, so callers get a valid reference and settings
// made then persist in it.
Clock& clock() {
  static Clock idle;
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? loop->clock() : idle;
}
}  // namespace

float Time::time() {
  const Clock& c = clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { clock().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
// The floor keeps the step above zero: 0 is stored as 0.0001.
void Time::SetFixedDeltaTime(float step) { clock().fixedDeltaTime = std::max(0.0001f, step); }
std::int64_t Time::frameCount() { return clock().frameCount; }
int Time::targetFrameRate() { return clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { clock().targetFrameRate = fps; }
double Time::timeAsDouble() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTimeAsDouble() { return clock().unscaledTime; }

}  // namespace hatch
