#pragma once
#include <initializer_list>

#include "platform/render/Mesh.h"

namespace hatch {

// Appends flat-shaded faces to a mesh: each triangle gets its own vertices and its face
// normal, and is wound so that cross(b - a, c - a) points away from a given inside point.
class FlatMeshWriter {
 public:
  explicit FlatMeshWriter(Mesh& mesh, Color color = {}) : mesh_(mesh), color_(color) {}

  void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside);
  // A convex, planar polygon, fanned from its first corner.
  void Polygon(std::initializer_list<Vec3> corners, const Vec3& inside);

 private:
  Mesh& mesh_;
  Color color_;
};

}  // namespace hatch
