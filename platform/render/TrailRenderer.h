#pragma once
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

// A ribbon left behind a moving object: it records the object's world position after
// each frame's movement and forgets points older than `time`. The point list is sized on
// waking for `time` seconds of frames, so a steady trail never grows it.
class TrailRenderer : public Component {
  HATCH_COMPONENT(TrailRenderer, Component)

 public:
  struct Point {
    Vec3 position;
    float time;  // game time it was recorded
  };

  float time = 0.5f;  // seconds a point stays
  float startWidth = 0.3f;
  float endWidth = 0.f;
  Color startColor{1.f};
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  // Oldest first.
  const std::vector<Point>& points() const { return points_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Room for a point a frame over `time`, at the target frame rate or 60 when none is set.
  void Reserve();

  std::vector<Point> points_;
};

}  // namespace hatch
