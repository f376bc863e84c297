#pragma once
#include "platform/time/Callback.h"

#include "platform/math/Types.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

class Transform;

// Turns a transform until its forward faces a point (world up kept up). A following look
// aims again every frame, at where the point is and from where the transform is now.
class LookAtDriver final : public TweenDriver {
 public:
  LookAtDriver(Transform& transform, Callback<Vec3()> point, bool follow);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  float Distance() const override;
  bool RunsGameCode() const override { return follow_; }

 private:
  Quat Aim() const;

  Transform& transform_;
  Callback<Vec3()> point_;
  bool follow_;
  Quat start_ = kIdentity;
  Quat aim_ = kIdentity;
};

}  // namespace hatch
