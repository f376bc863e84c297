/*
 * Turns linear progress into eased progress: the ends are pinned first, then each curve has its
 * own closed formula. The InOut curves use two formulas that meet at t = 0.5, except sine, which
 * needs one.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace hatch {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

float Square(float x) {
  return x * x;
}
float Cube(float x) {
  return x * x * x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Returning early makes the ends exact, free of rounding from the formulas below.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return Square(t);
    case Ease::OutQuad:
      return 1.f - Square(1.f - t);
    case Ease::InOutQuad:
      // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.f * Square(t) : 1.f - Square(2.f - 2.f * t) / 2.f;
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1.f - Cube(1.f - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * Cube(t) : 1.f - Cube(2.f - 2.f * t) / 2.f;
    case Ease::InBack:
      // The subtracted square wins early on, so the value dips below 0: about -0.088 at t = 0.5.
      return (kBack + 1.f) * Cube(t) - kBack * Square(t);
    case Ease::OutBack:
      return 1.f + (kBack + 1.f) * Cube(t - 1.f) + kBack * Square(t - 1.f);
    case Ease::InOutBack:
      return t < 0.5f
                 ? Square(2.f * t) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut) / 2.f
                 : (Square(2.f * t - 2.f) * ((kBackInOut + 1.f) * (2.f * t - 2.f) + kBackInOut) +
                    2.f) /
                       2.f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace hatch
