/*
 * Computes axis-aligned boxes, going from centre and half size to corners and back.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace hatch {

// A default Bounds counts as a point at the origin, so set the centre first unless the origin
// belongs in the box.
void Bounds::Encapsulate(const Vec3& point) {
  const Vec3 lo = glm::min(min(), point);
  const Vec3 hi = glm::max(max(), point);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

}  // namespace hatch
