#include <gtest/gtest.h>

#include "platform/math/Angles.h"
#include "platform/time/Runtime.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

class Transforms : public ::testing::Test {
 protected:
  Runtime rt;
  Transform& parent = GameObject::Create("parent")->transform();
  Transform& child = GameObject::Create("child", &parent)->transform();
};

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale(Vec3(2));
  child.SetLocalPosition({0, 0, 1});
  // One unit forward of a parent turned to +X and scaled 2 is two units along +X.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), Vec3(2));
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
  // Moving the parent moves the cached child too.
  parent.SetPosition({0, 5, 0});
  ExpectNear(child.position(), {2, 5, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
  parent.SetPosition({5, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  auto& other = GameObject::Create("other")->transform();
  other.SetPosition({1, 2, 3});
  other.SetParent(&parent, true);
  ExpectNear(other.position(), {1, 2, 3});
  other.SetParent(nullptr, false);
  ExpectNear(other.position(), other.localPosition());
  auto& local = GameObject::Create("local")->transform();
  local.SetLocalPosition({0, 0, 1});
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {0, 0, 1});
  ExpectNear(local.position(), {6, 0, 0});
}

TEST_F(Transforms, ChildOrderAndLookUps) {
  auto& b = GameObject::Create("b", &parent)->transform();
  auto& c = GameObject::Create("c", &b)->transform();
  EXPECT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.GetChild(1), &b);
  b.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(child.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("b/c"), &c);
  EXPECT_EQ(parent.Find("b/x"), nullptr);
  EXPECT_TRUE(c.IsChildOf(parent));
  // A parent cannot become its own descendant's child.
  parent.SetParent(&c);
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(Transforms, LookAtRotateAndEulerAngles) {
  parent.SetPosition({0, 0, 0});
  parent.LookAt(Vec3(-5, 0, 0));
  ExpectNear(parent.forward(), {-1, 0, 0});
  EXPECT_NEAR(parent.eulerAngles().y, 270.f, 1e-3f);
  parent.SetEulerAngles({0, 0, 0});
  parent.Rotate({0, 30, 0});
  parent.Rotate({0, 1, 0}, 60);
  EXPECT_NEAR(parent.eulerAngles().y, 90.f, 1e-3f);
  child.SetLocalEulerAngles({0, 45, 0});
  EXPECT_NEAR(child.eulerAngles().y, 135.f, 1e-3f);
}

TEST_F(Transforms, HasChangedAndTheVersionReachDescendants) {
  parent.ClearChanged();
  child.ClearChanged();
  EXPECT_FALSE(child.hasChanged());
  const std::uint32_t parentVersion = parent.version(), childVersion = child.version();
  parent.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(parent.hasChanged());
  EXPECT_TRUE(child.hasChanged());
  EXPECT_NE(parent.version(), parentVersion);
  EXPECT_NE(child.version(), childVersion);
  const std::uint32_t after = parent.version();
  child.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(parent.version(), after);  // a child's move leaves its parent alone
  // A second move above a child that is still stale from the first reaches it too.
  child.ClearChanged();
  const std::uint32_t stale = child.version();
  parent.SetLocalPosition({2, 0, 0});
  parent.SetLocalPosition({3, 0, 0});
  EXPECT_TRUE(child.hasChanged());
  EXPECT_NE(child.version(), stale);
}

// Moves and reads interleaved down a chain, as a limb's solver does them: every read sees
// every move above it, whichever parts were read or left stale in between.
TEST_F(Transforms, InterleavedMovesAndReadsDownAChain) {
  Transform& grandchild = GameObject::Create("grandchild", &child)->transform();
  child.SetLocalPosition({0, 0, 1});
  grandchild.SetLocalPosition({0, 0, 1});
  ExpectNear(grandchild.position(), {0, 0, 2});
  parent.SetLocalRotation(Euler(0, 90, 0));  // child and grandchild stale
  ExpectNear(parent.forward(), {1, 0, 0});   // only the parent read back
  parent.SetLocalPosition({0, 5, 0});        // stale below already: the walk stops there
  ExpectNear(child.position(), {1, 5, 0});   // child clean, grandchild stale
  child.SetLocalRotation(Euler(0, 90, 0));
  ExpectNear(grandchild.position(), {1, 5, -1});
  grandchild.SetPositionAndRotation({7, 0, 0}, Euler(0, 45, 0));
  ExpectNear(grandchild.position(), {7, 0, 0});
  EXPECT_NEAR(grandchild.eulerAngles().y, 45.f, 1e-3f);
  parent.SetLocalScale(Vec3(2));
  ExpectNear(parent.InverseTransformPoint(grandchild.position()),
             Vec3(parent.worldToLocalMatrix() * Vec4(grandchild.position(), 1.f)));
  ExpectNear(child.InverseTransformPoint(grandchild.position()), grandchild.localPosition());
}

struct CountingWatcher final : Transform::Watcher {
  int moves = 0;
  void Moved(Transform&) override { ++moves; }
};

// A watcher hears every move above it, even below parts already stale, and follows its
// transform to a new parent.
TEST_F(Transforms, WatchersHearEveryMoveAboveThem) {
  Transform& leaf = GameObject::Create("leaf", &child)->transform();
  Transform& other = GameObject::Create("other")->transform();
  CountingWatcher watcher;
  leaf.SetWatcher(&watcher);
  parent.SetLocalPosition({1, 0, 0});
  parent.SetLocalPosition({2, 0, 0});  // child and leaf still stale from the first
  child.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(watcher.moves, 3);
  leaf.SetParent(&other);  // the move of the reparenting itself
  EXPECT_EQ(watcher.moves, 4);
  parent.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(watcher.moves, 4);
  other.SetLocalPosition({0, 0, 1});
  other.SetLocalPosition({0, 0, 2});
  EXPECT_EQ(watcher.moves, 6);
  leaf.SetWatcher(nullptr);
  other.SetLocalPosition({0, 0, 3});
  EXPECT_EQ(watcher.moves, 6);
}

}  // namespace
}  // namespace hatch
