/*
 * Moves a point from start to end with a vertical arc added per hop. Begin must run before Apply
 * and Distance, since it reads the start and turns a relative end into a position. Apply then
 * places the point afresh from the progress alone.
 */
#include "platform/tween/JumpDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

JumpDriver::JumpDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter, Vec3 end, float height,
                       int jumps)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      height_(height),
      jumps_(jumps) {
  if (jumps_ < 1) {
    Log::Error("A jump needs at least one hop; making one");
    jumps_ = 1;
  }
}

void JumpDriver::Begin(bool relative) {
  start_ = getter_();
  if (relative) end_ += start_;
}

void JumpDriver::Apply(const TweenProgress& p) {
  Vec3 position = TweenValue<Vec3>::Lerp(start_, end_, p.eased);
  if (p.increments != 0) position = TweenValue<Vec3>::Repeat(position, start_, end_, p.increments);
  const float hops = std::clamp(p.linear, 0.f, 1.f) * static_cast<float>(jumps_);
  const float f = hops - std::floor(hops);  // 0 at every landing, the end included
  // 4f(1 - f) peaks at 1 halfway through a hop: with 2 jumps, linear 0.25 gives f = 0.5 and the
  // full height.
  position.y += height_ * 4.f * f * (1.f - f);
  setter_(position);
}

float JumpDriver::Distance() const {
  return glm::length(end_ - start_);
}

}  // namespace hatch
