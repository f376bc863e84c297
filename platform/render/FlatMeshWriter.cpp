/*
 * Builds each triangle's normal and winding from a point inside the shape, so callers may list
 * corners in either direction around a face.
 */
#include "platform/render/FlatMeshWriter.h"

#include <utility>

namespace hatch {

void FlatMeshWriter::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
  Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // The negated test also rejects a NaN length.
  if (!(length > 1e-9f)) return;  // collapsed at a pole: nothing to draw
  n /= length;
  // A normal pointing back towards `inside` is reversed, and b and c swap below to match it.
  const bool flip = glm::dot(n, (a + b + c) / 3.f - inside) < 0;
  if (flip) n = -n;
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  mesh_.vertices.push_back({a, n, color_});
  mesh_.vertices.push_back({flip ? c : b, n, color_});
  mesh_.vertices.push_back({flip ? b : c, n, color_});
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void FlatMeshWriter::Polygon(std::initializer_list<Vec3> corners, const Vec3& inside) {
  const Vec3* p = corners.begin();
  for (std::size_t i = 2; i < corners.size(); ++i) Triangle(p[0], p[i - 1], p[i], inside);
}

}  // namespace hatch
