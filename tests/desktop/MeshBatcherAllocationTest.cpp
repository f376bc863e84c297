// Its own program: it counts heap allocations with a replaced operator new, to show that a
// frame drawing more of a mesh than any frame before, or a mesh in its other material, finds
// room made ahead.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/MeshBatcher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "tests/support/CountingNew.h"

namespace hatch {
namespace {

TEST(MeshBatcherAllocations, ANewHighOfInstancesAndAFadeFindRoomMadeAhead) {
  Runtime rt;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 40; ++i) {
    GameObject* box = GameObject::Create("box");
    box->AddComponent<MeshRenderer>()->mesh = "box";
    box->SetActive(i < 3);  // the rest parked, as a pool keeps its copies
    boxes.push_back(box);
  }
  auto* sphere = GameObject::Create("sphere")->AddComponent<MeshRenderer>();
  sphere->mesh = "sphere";
  MeshBatcher batcher;
  batcher.Collect(rt.scene());

  for (GameObject* box : boxes) box->SetActive(true);
  sphere->color.a = 0.5f;
  const std::size_t before = test::HeapAllocations();
  batcher.Collect(rt.scene());
  EXPECT_EQ(test::HeapAllocations(), before);

  std::size_t opaque = 0, transparent = 0;
  for (const MeshBatch& b : batcher.batches())
    (b.material == MeshMaterial::Opaque ? opaque : transparent) += b.instances.size();
  EXPECT_EQ(opaque, 40u);
  EXPECT_EQ(transparent, 1u);
}

}  // namespace
}  // namespace hatch
