// Its own program: it counts heap allocations with a replaced operator new, to show that
// Bullet allocates from a pool that hands out again what was given back, and that only the
// pool's fetches reach the heap (so a counting operator new sees them).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/physics/BulletHeap.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Runtime.h"
#include "tests/support/CountingNew.h"

namespace hatch {
namespace {

TEST(BulletHeapTest, AGivenBackBlockIsHandedOutAgainAndOnlyFetchesReachTheHeap) {
  // Sizes of the 16-byte steps, of the powers of two cut from a slab, and of one fetched alone.
  for (const std::size_t size : {1u, 40u, 240u, 3000u, 100'000u}) {
    SCOPED_TRACE(size);
    void* block = BulletHeap::Allocate(size, 16);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    static_cast<char*>(block)[size - 1] = 1;  // all of it is there
    BulletHeap::Free(block);
    const std::size_t heap = test::HeapAllocations();
    const BulletHeap::Stats before = BulletHeap::stats();
    void* again = BulletHeap::Allocate(size, 16);
    EXPECT_EQ(again, block);
    EXPECT_EQ(test::HeapAllocations(), heap);
    EXPECT_EQ(BulletHeap::stats().requests, before.requests + 1);
    EXPECT_EQ(BulletHeap::stats().fetched, before.fetched);
    BulletHeap::Free(again);
  }
  // A new block the free lists cannot give is one fetch, which the heap's count sees.
  const std::size_t heap = test::HeapAllocations();
  const BulletHeap::Stats before = BulletHeap::stats();
  void* large[2] = {BulletHeap::Allocate(200'000, 16), BulletHeap::Allocate(200'000, 16)};
  EXPECT_NE(large[0], large[1]);
  EXPECT_EQ(test::HeapAllocations() - heap, 2u);
  EXPECT_EQ(BulletHeap::stats().fetched - before.fetched, 2u);
  EXPECT_EQ(BulletHeap::stats().blocksOut - before.blocksOut, 2u);
  for (void* block : large) BulletHeap::Free(block);
  EXPECT_EQ(BulletHeap::stats().blocksOut, before.blocksOut);
  // An alignment past 16 is met, in a block of its own.
  void* wide = BulletHeap::Allocate(100, 64);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
  BulletHeap::Free(wide);
}

TEST(BulletHeapTest, BulletAllocatesFromItAndGivesAllBackWithItsWorld) {
  const BulletHeap::Stats before = BulletHeap::stats();
  {
    Runtime rt;
    GameObject::Create("stone")->AddComponent<SphereCollider>();
    rt.StepFrames(3);
    EXPECT_GT(BulletHeap::stats().requests, before.requests);
    EXPECT_GT(BulletHeap::stats().blocksOut, before.blocksOut);
  }
  EXPECT_EQ(BulletHeap::stats().blocksOut, before.blocksOut);
}

// Made ahead, a creature's colliders cost Bullet what they cost made on switching on: a body's
// solid lives in its body's compound, so no collision object of its own is made for it.
TEST(BulletHeapTest, ACreatureMadeAheadAsksBulletForNoMoreThanOneMadeOnSwitchingOn) {
  const auto requests = [](bool madeAhead) {
    Runtime rt;
    PhysicsWorld& world = rt.loop().Get<PhysicsWorld>();
    const std::uint64_t before = BulletHeap::stats().requests;
    GameObject* creature = GameObject::Create("creature");
    creature->SetActive(false);  // as the pool keeps its reserve
    creature->AddComponent<Rigidbody>()->useGravity = false;
    GameObject::Create("chest", &creature->transform())->AddComponent<SphereCollider>();
    auto* sensor =
        GameObject::Create("head", &creature->transform())->AddComponent<SphereCollider>();
    sensor->SetTrigger(true);
    if (madeAhead) world.Prepare(*creature);
    creature->SetActive(true);
    rt.StepFrames(3);
    return BulletHeap::stats().requests - before;
  };
  EXPECT_EQ(requests(true), requests(false));
}

}  // namespace
}  // namespace hatch
