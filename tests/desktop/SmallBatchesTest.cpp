#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/SmallBatches.h"

namespace hatch {
namespace {

// A mesh of `triangles` faces, each its own three vertices (as flat shading has them).
Mesh Triangles(int triangles) {
  Mesh mesh;
  for (int t = 0; t < triangles; ++t)
    for (int v = 0; v < 3; ++v) {
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      Vertex vertex{};
      vertex.position = Vec3(static_cast<float>(v), 0.f, 0.f);
      vertex.normal = Vec3(0.f, 1.f, 0.f);
      vertex.color = {0.5f, 1.f, 1.f, 1.f};
      mesh.vertices.push_back(vertex);
    }
  return mesh;
}

// Instances 10 apart along z, doubled in height, tinted; the first `casters` cast shadows.
// The instances live in `store`, as a batcher's live in its one list.
MeshBatch Batch(std::vector<MeshInstance>& store, const Mesh& mesh, int instances, int casters,
                MeshMaterial material) {
  MeshBatch batch;
  batch.mesh = &mesh;
  batch.material = material;
  store.resize(static_cast<std::size_t>(instances));
  for (int i = 0; i < instances; ++i) {
    MeshInstance instance{};
    instance.model = glm::scale(
        glm::translate(Mat4(1.f), Vec3(0.f, 0.f, 10.f * static_cast<float>(i))), Vec3(1, 2, 1));
    instance.color = {1.f, 0.5f, 1.f, 1.f};
    instance.receiveShadows = 1.f;
    store[static_cast<std::size_t>(i)] = instance;
  }
  batch.instances = store;
  batch.casters = static_cast<std::size_t>(casters);
  return batch;
}

TEST(SmallBatches, TheSmallestJoinOneStreamPerPassInWorldSpaceAndTheRestStayInstanced) {
  const Mesh small = Triangles(1), middle = Triangles(4), big = Triangles(40);
  std::vector<MeshInstance> store[4];
  std::vector<MeshBatch> batches{
      Batch(store[0], big, 2, 2, MeshMaterial::Opaque),          // 240 vertices: over either budget
      Batch(store[1], middle, 3, 2, MeshMaterial::Opaque),       // 24 casting, 36 in colour
      Batch(store[2], small, 2, 2, MeshMaterial::Opaque),        // 6
      Batch(store[3], small, 1, 1, MeshMaterial::Transparent)};  // neither pass's streams
  SmallBatches streams;
  streams.Build(batches, {.shadow = 100, .colour = 100});
  EXPECT_EQ(streams.bigCasters(), std::vector<const MeshBatch*>{&batches[0]});
  EXPECT_EQ(streams.bigOpaque(), std::vector<const MeshBatch*>{&batches[0]});
  ASSERT_EQ(streams.shadowStream().size(), 6u + 24u) << "the casters only";
  ASSERT_EQ(streams.colourStream().size(), 6u + 36u);
  // Smallest first; each instance moved by its model, its normal by the inverse transpose,
  // its colour tinted.
  const Vertex& second = streams.colourStream()[3 + 1];
  EXPECT_EQ(second.position, Vec3(1.f, 0.f, 10.f));
  EXPECT_NEAR(second.normal.y, 0.5f, 1e-6f);
  EXPECT_EQ(second.color, (Color{0.5f, 0.5f, 1.f, 1.f}));
  EXPECT_EQ(streams.shadowStream()[6 + 12].position, Vec3(0.f, 0.f, 10.f));

  // A flashing instance keeps its batch instanced in colour; its shadow still streams.
  batches[2].instances[1].glow = 1.f;
  streams.Build(batches, {.shadow = 100, .colour = 100});
  EXPECT_EQ(streams.bigOpaque().size(), 2u);
  EXPECT_EQ(streams.colourStream().size(), 36u);
  EXPECT_EQ(streams.shadowStream().size(), 30u);
  // No budget leaves everything instanced.
  streams.Build(batches, {.shadow = 0, .colour = 0});
  EXPECT_EQ(streams.bigCasters().size(), 3u);
  EXPECT_TRUE(streams.shadowStream().empty() && streams.colourStream().empty());
}

}  // namespace
}  // namespace hatch
