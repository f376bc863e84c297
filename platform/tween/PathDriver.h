#pragma once
#include <vector>
#include "platform/time/Callback.h"

#include "platform/math/Types.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

// Follows a Catmull-Rom curve from the start position through `points`, at even speed along
// the curve. Each span between two points is cut into `resolution` straight pieces.
class PathDriver final : public TweenDriver {
 public:
  PathDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter, std::vector<Vec3> points,
             int resolution);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  float Distance() const override;

 private:
  Callback<Vec3()> getter_;
  Callback<void(Vec3)> setter_;
  std::vector<Vec3> points_;
  int resolution_;
  // The curve as a polyline and the length along it at each vertex; reserved up front so
  // starting the tween does not allocate.
  std::vector<Vec3> polyline_;
  std::vector<float> lengths_;
};

}  // namespace hatch
