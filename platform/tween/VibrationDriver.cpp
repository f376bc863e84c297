/*
 * Adds interpolated key offsets to a pose read once. Begin stores the start value its channel
 * needs, and Apply recomputes the pose from that value on each call, so offsets don't accumulate
 * and Begin has to come first.
 */
#include "platform/tween/VibrationDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Angles.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

VibrationDriver::VibrationDriver(Transform& transform, VibrationChannel channel, VibrationKeys keys)
    : transform_(transform), channel_(channel), keys_(std::move(keys)) {}

void VibrationDriver::Begin(bool) {
  switch (channel_) {
    case VibrationChannel::Position:
      startVector_ = transform_.localPosition();
      break;
    case VibrationChannel::Rotation:
      startRotation_ = transform_.localRotation();
      break;
    case VibrationChannel::Scale:
      startVector_ = transform_.localScale();
      break;
  }
}

// Needs at least two keys, since size() - 2 is unsigned. With 5 keys, t = 0.6 gives at = 2.4, a
// blend of 0.4 from key 2 to key 3; t = 1 is held to i = 3 with a full blend, so nothing past the
// last key is read.
Vec3 VibrationDriver::Sample(float t) const {
  const float at = std::clamp(t, 0.f, 1.f) * static_cast<float>(keys_.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(at), keys_.size() - 2);
  return TweenValue<Vec3>::Lerp(keys_[i], keys_[i + 1], at - static_cast<float>(i));
}

void VibrationDriver::Apply(const TweenProgress& p) {
  const Vec3 offset = Sample(p.eased);
  switch (channel_) {
    case VibrationChannel::Position:
      transform_.SetLocalPosition(startVector_ + offset);
      break;
    case VibrationChannel::Rotation:
      transform_.SetLocalRotation(startRotation_ * Euler(offset));
      break;
    case VibrationChannel::Scale:
      transform_.SetLocalScale(startVector_ + offset);
      break;
  }
}

}  // namespace hatch
