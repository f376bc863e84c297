#pragma once
#include "platform/math/Types.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/Vibration.h"

namespace hatch {

class Transform;

enum class VibrationChannel { Position, Rotation, Scale };

// Plays key offsets (Vibration.h) on a transform's local position, rotation (offsets are
// Euler degrees) or scale, and puts back exactly the start pose at the end.
class VibrationDriver final : public TweenDriver {
 public:
  VibrationDriver(Transform& transform, VibrationChannel channel, VibrationKeys keys);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;

 private:
  Vec3 Sample(float t) const;

  Transform& transform_;
  VibrationChannel channel_;
  VibrationKeys keys_;
  Vec3 startVector_{0.f};
  Quat startRotation_ = kIdentity;
};

}  // namespace hatch
