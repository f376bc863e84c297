#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/ShadowCasters.h"

namespace hatch {
namespace {

// A triangle mesh of `triangles` faces, each its own three vertices (as flat shading has them).
Mesh Triangles(int triangles) {
  Mesh mesh;
  for (int t = 0; t < triangles; ++t)
    for (int v = 0; v < 3; ++v) {
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      Vertex vertex{};
      vertex.position = Vec3(static_cast<float>(v), 0.f, 0.f);
      mesh.vertices.push_back(vertex);
    }
  return mesh;
}

MeshBatch Batch(const Mesh& mesh, int instances, int casters, MeshMaterial material) {
  MeshBatch batch;
  batch.mesh = &mesh;
  batch.material = material;
  for (int i = 0; i < instances; ++i) {
    MeshInstance instance{};
    instance.model = glm::translate(Mat4(1.f), Vec3(0.f, 0.f, 10.f * static_cast<float>(i)));
    batch.instances.push_back(instance);
  }
  batch.casters = static_cast<std::size_t>(casters);
  return batch;
}

TEST(ShadowCasters, TheSmallestCastersJoinOneStreamInWorldSpaceAndTheRestStayInstanced) {
  const Mesh small = Triangles(1), middle = Triangles(4), big = Triangles(40);
  const std::vector<MeshBatch> batches{
      Batch(big, 2, 2, MeshMaterial::Opaque),        // 240 vertices: over the budget
      Batch(middle, 3, 2, MeshMaterial::Opaque),     // 24: the casters only, not the third
      Batch(small, 2, 2, MeshMaterial::Opaque),      // 6
      Batch(small, 1, 1, MeshMaterial::Transparent)  // casts nothing into the map
  };
  ShadowCasters casters;
  casters.Build(batches, 100);
  ASSERT_EQ(casters.instanced().size(), 1u);
  EXPECT_EQ(casters.instanced().front(), &batches[0]);
  EXPECT_EQ(casters.positions().size(), 6u + 24u);
  EXPECT_EQ(casters.indices().size(), 6u + 24u);
  // Smallest first; each instance moved by its model, its indices shifted past the last.
  EXPECT_EQ(casters.positions()[3], Vec3(0.f, 0.f, 10.f));
  EXPECT_EQ(casters.positions()[6 + 12], Vec3(0.f, 0.f, 10.f));
  EXPECT_EQ(casters.indices().back(), 29u);
  // A budget for everything leaves nothing instanced; none moves every caster to instanced.
  casters.Build(batches, 1000);
  EXPECT_TRUE(casters.instanced().empty());
  casters.Build(batches, 0);
  EXPECT_EQ(casters.instanced().size(), 3u);
  EXPECT_TRUE(casters.positions().empty());
}

}  // namespace
}  // namespace hatch
