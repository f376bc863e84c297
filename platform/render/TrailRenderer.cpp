#include "platform/render/TrailRenderer.h"

#include <algorithm>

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

void TrailRenderer::OnEnable() {
  JoinRenderList(&RenderRegistry::trails, this);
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
