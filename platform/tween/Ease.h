#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

namespace hatch {

// The standard easing curves. Back curves overshoot: values leave [0, 1] in between.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

namespace ease_detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBack = 1.70158f;             // overshoot of about 10 %
inline constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

inline float Square(float x) {
  return x * x;
}
inline float Cube(float x) {
  return x * x * x;
}

}  // namespace ease_detail

// Inline: every running tween eases every frame.
// The curve at t in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1.
inline float EaseValue(Ease ease, float t) {
  using namespace ease_detail;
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
      return t < 0.5f ? 2.f * Square(t) : 1.f - Square(2.f - 2.f * t) / 2.f;
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1.f - Cube(1.f - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * Cube(t) : 1.f - Cube(2.f - 2.f * t) / 2.f;
    case Ease::InBack:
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
  return t;
}

}  // namespace hatch
