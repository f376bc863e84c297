// Its own program: it counts heap allocations with a replaced operator new, to show that a
// copy the pool reserved comes back in play without the heap, its colliders included (an
// inactive one too), and that while parked they meet nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Pool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Runtime.h"
#include "tests/support/CountingNew.h"

namespace hatch {
namespace {

class Touches : public Component {
  HATCH_COMPONENT(Touches, Component)
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};
HATCH_REGISTER(Touches, [](auto&) {})

// A stone of a solid box and a trigger sphere, with a larva inside that only comes out in
// play (inactive on the template).
BoxCollider* Stone(Transform* parent, bool larvaOut) {
  GameObject* stone = GameObject::Create("stone", parent);
  auto* box = stone->AddComponent<BoxCollider>();
  box->SetSize(Vec3(1.f));
  stone->AddComponent<SphereCollider>()->SetTrigger(true);
  GameObject* larva = GameObject::Create("larva", &stone->transform());
  larva->AddComponent<SphereCollider>()->SetRadius(0.2f);
  larva->SetActive(larvaOut);
  return box;
}

void LetOut(GameObject& stone) {
  stone.transform().Find("larva")->gameObject().SetActive(true);
}

TEST(PoolAllocations, AReservedCopyComesBackWithoutTheHeapAndMeetsNothingWhileParked) {
  Runtime rt;
  PhysicsWorld& world = rt.loop().Get<PhysicsWorld>();
  auto& pool = *GameObject::Create("Pool")->AddComponent<Pool>();
  Transform& tile = GameObject::Create("tile")->transform();
  GameObject& templates = *GameObject::Create("templates");
  templates.SetActive(false);
  const BoxCollider& templ = *Stone(&templates.transform(), false);
  // A sensor on a kinematic body where the stones come and go.
  GameObject& sensor = *GameObject::Create("sensor");
  sensor.AddComponent<Rigidbody>()->isKinematic = true;
  auto& reach = *sensor.AddComponent<SphereCollider>();
  reach.SetRadius(3.f);
  reach.SetTrigger(true);
  auto& touches = *sensor.AddComponent<Touches>();
  constexpr int kStones = 8, kColliders = 3 * kStones;
  // Other stones that came and went before, so the world's lists and Bullet's have held as
  // many: what is measured is the copies' own first time in the world.
  std::vector<GameObject*> before;
  for (int i = 0; i < kStones; ++i) before.push_back(&Stone(&tile, true)->gameObject());
  for (int round = 0; round < 3; ++round) {
    for (GameObject* stone : before) stone->SetActive(true);
    rt.StepFrames(3);
    for (GameObject* stone : before) stone->SetActive(false);
    rt.StepFrames(3);
  }
  ASSERT_EQ(touches.enters, 3 * kColliders);
  touches.enters = 0;

  ASSERT_EQ(pool.Reserve(templ, kStones, 0, &tile), kStones);
  rt.StepFrames(3);
  EXPECT_EQ(touches.enters, 0) << "a parked copy is in no one's reach";
  EXPECT_EQ(world.pushedColliders(), 0);

  const std::size_t heap = test::HeapAllocations();
  const BulletHeap::Stats bullet = BulletHeap::stats();
  for (int i = 0; i < kStones; ++i) LetOut(pool.Get(&templ, &tile)->gameObject());
  rt.StepFrames(3);
  EXPECT_EQ(test::HeapAllocations() - heap, 0u);
  EXPECT_EQ(BulletHeap::stats().fetched, bullet.fetched);
  EXPECT_EQ(BulletHeap::stats().bytesHeld, bullet.bytesHeld);
  EXPECT_EQ(touches.enters, kColliders) << "taken out, each collider meets the sensor";
  EXPECT_EQ(pool.instantiated, 0);
}

}  // namespace
}  // namespace hatch
