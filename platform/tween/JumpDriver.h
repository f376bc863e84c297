#pragma once
#include "platform/time/Callback.h"

#include "platform/math/Types.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

// Travels to `end` while hopping `jumps` parabolic arcs of `height` on the way. The travel
// follows the tween's easing; the hops follow plain time, so they stay even.
class JumpDriver final : public TweenDriver {
 public:
  JumpDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter, Vec3 end, float height,
             int jumps);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  float Distance() const override;

 private:
  Callback<Vec3()> getter_;
  Callback<void(Vec3)> setter_;
  Vec3 start_{0.f};
  Vec3 end_;
  float height_;
  int jumps_;
};

}  // namespace hatch
