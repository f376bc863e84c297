// Its own program: it counts heap allocations with a replaced operator new, to show that the
// per-hit work of a fight (a kick's arc, a hit's glow) leaves the heap alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/render/MeshRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"

namespace {
std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace hatch {
namespace {

TEST(SteadyAllocations, AKickSizedPathStartsAndRunsWithoutTheHeap) {
  Runtime rt;
  Transform& foot = GameObject::Create("foot")->transform();
  const Vec3 arc[] = {{0, 1, 0}, {1, 1.5f, 0}, {2, 0, 0}};
  Tweens::Path(foot, arc, 0.2f, 10);  // the engine's pools grow once
  rt.StepFrames(20);
  foot.SetPosition(Vec3(0.f));
  const std::size_t before = allocations;
  Tweens::Path(foot, arc, 0.2f, 10);
  rt.StepFrames(20);
  EXPECT_EQ(allocations - before, 0u);
  EXPECT_EQ(foot.position(), arc[2]);
}

TEST(SteadyAllocations, GlowingAFreshRendererLeavesTheHeapAlone) {
  Runtime rt;
  auto& renderer = *GameObject::Create("body")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock lit;
  lit.SetFloat("_Glow", 1.f);
  const std::size_t before = allocations;
  renderer.SetPropertyBlock(lit);
  EXPECT_EQ(allocations - before, 0u);
  EXPECT_EQ(renderer.glow(), 1.f);
}

}  // namespace
}  // namespace hatch
