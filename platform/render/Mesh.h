#pragma once
// Meshes are built once and shared by name; renderers point at them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  void Encapsulate(const Vec3& point);
};

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Color color;
};

// Flat-shaded triangles: each face has its own vertices, so normals are per face.
class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  Bounds bounds;

  void RecalculateBounds();
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace hatch
