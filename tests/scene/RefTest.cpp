/*
 * Checks that a Ref tells a destroyed object from a newer one in the same slot, converts to a base
 * type, and aborts when followed after destruction.
 */
#include <gtest/gtest.h>

#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

namespace hatch {
namespace {

TEST(Ref, ReadsNullOnceTheObjectIsGoneEvenWhenItsSlotIsReused) {
  Runtime rt;
  auto* first = GameObject::Create("first");
  Ref<GameObject> stale(first);
  Ref<Transform> staleTransform(&first->transform());
  DestroyImmediate(first);
  // The next object takes the same slot; the old handle must not see it.
  auto* second = GameObject::Create("second");
  EXPECT_FALSE(stale);
  EXPECT_FALSE(staleTransform);
  Ref<GameObject> fresh(second);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(fresh->name, "second");
  Ref<Component> base = Ref<Transform>(&second->transform());
  EXPECT_TRUE(base == &second->transform());
}

TEST(RefDeathTest, UsingADeadReferenceStopsLoudly) {
  Runtime rt;
  Ref<GameObject> dead(GameObject::Create("x"));
  DestroyImmediate(dead.get());
  // The statement runs in a child process, which must die with this text in its error output.
  EXPECT_DEATH((void)dead->name, "destroyed object");
}

}  // namespace
}  // namespace hatch
