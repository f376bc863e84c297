#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace hatch {

HATCH_REGISTER(TrailRenderer, [](auto& f) {
  f("time", &TrailRenderer::time);
  f("startWidth", &TrailRenderer::startWidth);
  f("endWidth", &TrailRenderer::endWidth);
  f("startColor", &TrailRenderer::startColor);
  f("endColor", &TrailRenderer::endColor);
  f("minVertexDistance", &TrailRenderer::minVertexDistance);
  f("emitting", &TrailRenderer::emitting);
})

// Waking is when a pooled object is made, long before it first moves; a `time` changed
// later is caught when the trail is enabled.
void TrailRenderer::Awake() {
  Reserve();
}

void TrailRenderer::OnEnable() {
  Reserve();
  JoinRenderList(&RenderRegistry::trails, this);
}

void TrailRenderer::Reserve() {
  constexpr float kDefaultFrameRate = 60.f;
  const int target = Time::targetFrameRate();
  const float rate = target > 0 ? static_cast<float>(target) : kDefaultFrameRate;
  // One more for the newest point and one for rounding at the expiry edge.
  const float frames = std::ceil(std::max(time, 0.f) * rate) + 2.f;
  points_.reserve(static_cast<std::size_t>(frames));
}

// A pooled object must not drag its old trail to where it is reused.
void TrailRenderer::OnDisable() {
  LeaveRenderList(&RenderRegistry::trails, this);
  Clear();
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.time < time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
  else
    points_.back().time = now;  // the head keeps up with a slow object
}

}  // namespace hatch
