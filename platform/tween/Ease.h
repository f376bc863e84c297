#pragma once

namespace hatch {

// The standard easing curves. Back curves overshoot: values leave [0, 1] in between.
enum class Ease {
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

// The curve at t in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1.
float EaseValue(Ease ease, float t);

}  // namespace hatch
