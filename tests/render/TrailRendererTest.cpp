#include <gtest/gtest.h>

#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

TEST(Trail, RecordsMovementAndForgetsOldPoints) {
  Runtime rt;
  GameObject& object = *GameObject::Create("mover");
  auto& trail = *object.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    object.transform().SetPosition({i * 1.f, 0.f, 0.f});
    rt.Step();
  }
  EXPECT_EQ(trail.points().size(), 10u);
  EXPECT_EQ(trail.points().back().position, Vec3(9.f, 0.f, 0.f));
  // Small moves update the head instead of adding points.
  object.transform().SetPosition({9.05f, 0.f, 0.f});
  rt.Step();
  EXPECT_EQ(trail.points().size(), 10u);
  // Standing still, the tail runs out after `time`.
  rt.Advance(0.6f);
  EXPECT_EQ(trail.points().size(), 1u);
}

TEST(Trail, DisablingClearsSoAReusedObjectStartsClean) {
  Runtime rt;
  GameObject& object = *GameObject::Create("mover");
  auto& trail = *object.AddComponent<TrailRenderer>();
  for (int i = 0; i < 3; ++i) {
    object.transform().SetPosition({0.f, 0.f, i * 1.f});
    rt.Step();
  }
  ASSERT_EQ(trail.points().size(), 3u);
  object.SetActive(false);
  object.transform().SetPosition({50.f, 0.f, 0.f});
  object.SetActive(true);
  rt.Step();
  ASSERT_EQ(trail.points().size(), 1u);
  EXPECT_EQ(trail.points()[0].position, Vec3(50.f, 0.f, 0.f));
}

// A steady trail keeps its storage: every frame's point fits the room made on waking.
TEST(Trail, MovingEveryFrameNeverGrowsItsPointList) {
  Runtime rt;
  GameObject& object = *GameObject::Create("mover");
  auto& trail = *object.AddComponent<TrailRenderer>();
  object.transform().SetPosition({0.f, 0.f, 0.f});
  rt.Step();
  const TrailRenderer::Point* storage = trail.points().data();
  for (int i = 1; i < 90; ++i) {
    object.transform().SetPosition({i * 1.f, 0.f, 0.f});
    rt.Step();
    ASSERT_EQ(trail.points().data(), storage) << "frame " << i;
  }
  EXPECT_EQ(trail.points().size(), 30u);  // half a second of frames
}

}  // namespace
}  // namespace hatch
