#pragma once
#include <cstdint>

#include "platform/math/Types.h"

namespace hatch {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as a frame sees it; positions in pixels, origin bottom-left.
struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{0.f};
  Vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace hatch
