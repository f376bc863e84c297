#pragma once
#include "platform/math/Types.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

class Transform;

// Turns a transform by Euler angles on top of the rotation it starts from: start *
// Euler(by * t). The angles are never read back from the rotation, so (0, 360, 0) is one
// whole turn and a turn by -a undoes a turn by a exactly.
class TurnDriver final : public TweenDriver {
 public:
  TurnDriver(Transform& transform, const Vec3& byDegrees, bool local);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  float Distance() const override;

 private:
  Transform& transform_;
  Vec3 by_;
  bool local_;
  Quat start_ = kIdentity;
};

}  // namespace hatch
