/*
 * Adds mesh renderers to a scene, lets MeshBatcher collect them and inspects the resulting
 * batches. Instances are grouped by mesh and material, with alpha deciding between opaque and
 * transparent. No GL context is needed, since only the collected lists and counts are examined.
 */
#include <gtest/gtest.h>

#include "platform/desktop/MeshBatcher.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

class Batching : public ::testing::Test {
 protected:
  Runtime rt;
  MeshBatcher batcher;

  // The mesh name also names the object. An unknown name is allowed, and an alpha below 1 puts the
  // renderer in the transparent batch.
  MeshRenderer& Add(const char* mesh, float alpha = 1.f, bool casts = true,
                    Transform* parent = nullptr) {
    auto& r = *GameObject::Create(mesh, parent)->AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = {1.f, 1.f, 1.f, alpha};
    r.castShadows = casts;
    return r;
  }
  // An empty batch counts as absent, so null means that nothing is drawn with this mesh and
  // material, whether or not a batch for them exists.
  const MeshBatch* Find(const char* mesh, MeshMaterial material) const {
    for (const MeshBatch& b : batcher.batches())
      if (b.mesh == MeshLibrary::Get(mesh) && b.material == material && !b.instances.empty())
        return &b;
    return nullptr;
  }
};

TEST_F(Batching, OneBatchPerMeshAndMaterial) {
  for (int i = 0; i < 5; ++i) Add("box");
  for (int i = 0; i < 3; ++i) Add("sphere");
  Add("sphere", 0.5f);
  batcher.Collect(rt.scene());
  EXPECT_EQ(batcher.nonEmptyBatches(), 3);
  ASSERT_NE(Find("box", MeshMaterial::Opaque), nullptr);
  EXPECT_EQ(Find("box", MeshMaterial::Opaque)->instances.size(), 5u);
  EXPECT_EQ(Find("sphere", MeshMaterial::Opaque)->instances.size(), 3u);
  EXPECT_EQ(Find("sphere", MeshMaterial::Transparent)->instances.size(), 1u);
  // Triangles count per instance across both materials: five boxes, and 3 opaque + 1 transparent =
  // 4 spheres.
  EXPECT_EQ(batcher.triangles(), MeshLibrary::Get("box")->triangleCount() * 5 +
                                     MeshLibrary::Get("sphere")->triangleCount() * 4);
}

TEST_F(Batching, SkipsHiddenRenderersAndUnknownMeshes) {
  Add("box");
  Add("box").SetEnabled(false);
  GameObject& parent = *GameObject::Create("hidden");
  // This renderer stays enabled itself; only its inactive parent hides it.
  Add("box", 1.f, true, &parent.transform());
  parent.SetActive(false);
  Add("no such mesh");
  batcher.Collect(rt.scene());
  EXPECT_EQ(batcher.nonEmptyBatches(), 1);
  EXPECT_EQ(Find("box", MeshMaterial::Opaque)->instances.size(), 1u);
}

TEST_F(Batching, CastersComeFirstAndInstancesCarryTheRenderer) {
  MeshRenderer& glowing = Add("box", 1.f, false);
  glowing.transform().SetPosition({1.f, 2.f, 3.f});
  MaterialPropertyBlock block;
  block.SetFloat("_Glow", -0.25f);
  glowing.SetPropertyBlock(block);
  glowing.receiveShadows = false;
  Add("box");
  Add("box");
  batcher.Collect(rt.scene());
  const MeshBatch& b = *Find("box", MeshMaterial::Opaque);
  ASSERT_EQ(b.instances.size(), 3u);
  EXPECT_EQ(b.casters, 2u);
  // The glowing box was added first but casts no shadow, so it lands behind the two casters, at
  // index 2.
  const MeshInstance& last = b.instances[2];
  EXPECT_EQ(last.glow, -0.25f);
  EXPECT_EQ(last.receiveShadows, 0.f);
  // Column 3 of the model matrix holds the translation.
  EXPECT_EQ(Vec3(last.model[3]), Vec3(1.f, 2.f, 3.f));
}

TEST_F(Batching, ACollectStartsFromScratch) {
  MeshRenderer& r = Add("box");
  batcher.Collect(rt.scene());
  r.color.a = 0.5f;  // now transparent
  batcher.Collect(rt.scene());
  // The box must leave its old batch when its material changes, or it would be drawn twice.
  EXPECT_EQ(Find("box", MeshMaterial::Opaque), nullptr);
  EXPECT_EQ(Find("box", MeshMaterial::Transparent)->instances.size(), 1u);
}

}  // namespace
}  // namespace hatch
