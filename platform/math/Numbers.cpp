#include "platform/math/Numbers.h"

#include <algorithm>
#include <cmath>

namespace hatch {

std::int32_t RoundHalfEven(float value) {
  // nearbyint honours the default rounding mode, which is to nearest, ties to even.
  return static_cast<std::int32_t>(std::nearbyintf(value));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  return a == b ? 0.f : Clamp01((value - a) / (b - a));
}

}  // namespace hatch
