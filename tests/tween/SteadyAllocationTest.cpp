// Its own program: it counts heap allocations with a replaced operator new, to show that the
// per-hit work of a fight (a kick's arc, a hit's glow) leaves the heap alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"
#include "tests/support/CountingNew.h"

namespace hatch {
namespace {

TEST(SteadyAllocations, AKickSizedPathStartsAndRunsWithoutTheHeap) {
  Runtime rt;
  Transform& foot = GameObject::Create("foot")->transform();
  const Vec3 arc[] = {{0, 1, 0}, {1, 1.5f, 0}, {2, 0, 0}};
  Tweens::Path(foot, arc, 0.2f, 10);  // the engine's pools grow once
  rt.StepFrames(20);
  foot.SetPosition(Vec3(0.f));
  const std::size_t before = test::HeapAllocations();
  Tweens::Path(foot, arc, 0.2f, 10);
  rt.StepFrames(20);
  EXPECT_EQ(test::HeapAllocations() - before, 0u);
  EXPECT_EQ(foot.position(), arc[2]);
}

TEST(SteadyAllocations, GlowingAFreshRendererLeavesTheHeapAlone) {
  Runtime rt;
  auto& renderer = *GameObject::Create("body")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock lit;
  lit.SetFloat("_Glow", 1.f);
  const std::size_t before = test::HeapAllocations();
  renderer.SetPropertyBlock(lit);
  EXPECT_EQ(test::HeapAllocations() - before, 0u);
  EXPECT_EQ(renderer.glow(), 1.f);
}

// A pooled item's renderer asked for its bounds the first time (as a kill does).
TEST(SteadyAllocations, AFreshRendererFindsItsMeshWithoutCopyingTheName) {
  Runtime rt;
  auto shape = std::make_unique<Mesh>();
  shape->name = "a_mesh_with_a_long_name";
  shape->bounds.extents = Vec3(1.f);
  MeshLibrary::Add(std::move(shape));
  GameObject& original = *GameObject::Create("stump");
  original.AddComponent<MeshRenderer>()->mesh = "a_mesh_with_a_long_name";
  GameObject& copy = *Instantiate(original);
  auto& renderer = *copy.GetComponent<MeshRenderer>();
  copy.transform().SetPosition({3.f, 0.f, 0.f});
  const std::size_t before = test::HeapAllocations();
  const Bounds box = renderer.bounds();
  EXPECT_EQ(test::HeapAllocations() - before, 0u);
  EXPECT_EQ(box.max(), Vec3(4.f, 1.f, 1.f));
  // A name the library lacks resolves to none.
  renderer.mesh = "missing";
  EXPECT_EQ(renderer.sharedMesh(), nullptr);
}

}  // namespace
}  // namespace hatch
