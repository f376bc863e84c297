#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Data.h"
#include "hud/View.h"
#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

const Vec3 kOffset(0, 14, -9);

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees of the rig's heading about world up, 0 facing +Z, in (-180, 180].
float Yaw(const Transform& t) {
  const Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// A rig made from a template the way the scene authors it: the camera a child at an
// offset, looking along +Z and tilted down.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() { Data::ForgetCaches(); }
  ~ViewTest() override { Data::ForgetCaches(); }

  View* MakeRig(bool orthographic = false, bool withCamera = true) {
    GameObject* root = rt.templates().CreateObject("Rig");
    auto* templ = root->AddComponent<View>();
    if (withCamera) {
      GameObject* child = rt.templates().CreateObject("Cam");
      child->transform().SetParent(&root->transform(), false);
      child->transform().SetLocalPosition(kOffset);
      child->transform().SetLocalEulerAngles({55, 0, 0});
      auto* camera = child->AddComponent<Camera>();
      camera->orthographic = orthographic;
      camera->fieldOfView = 60.f;
      camera->orthographicSize = 5.f;
      templ->cam = camera;
    }
    return Instantiate(*templ);
  }

  static Transform& CamTransform(const View& view) { return view.cam->transform(); }

  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
};

TEST_F(ViewTest, CreationTakesTheOffsetAndAppliesTheStoredZoomToItsOwnLensAtOnce) {
  const struct {
    bool orthographic;
    std::optional<int> stored;
    float fieldOfView, orthographicSize;
  } cases[] = {
      {false, std::nullopt, 20.f, 5.f}, {false, 0, 18.f, 5.f}, {false, 2, 22.f, 5.f},
      {true, std::nullopt, 60.f, 20.f}, {true, 0, 60.f, 18.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "orthographic " << c.orthographic << " stored " << c.stored.value_or(-1));
    Data::ForgetCaches();
    store.DeleteAll();
    if (c.stored) Data::SetZoom(*c.stored);
    View* view = MakeRig(c.orthographic);
    EXPECT_EQ(view->startPosition, kOffset);
    EXPECT_EQ(view->cam->fieldOfView, c.fieldOfView);
    EXPECT_EQ(view->cam->orthographicSize, c.orthographicSize);
  }
}

TEST_F(ViewTest, TweensRunInRealTimeAtAnyTimeScale) {
  for (float scale : {0.f, 0.5f, 2.f}) {
    SCOPED_TRACE(scale);
    View* view = MakeRig();
    Time::SetTimeScale(scale);
    view->SetZoom(2, 0.5f);
    view->SetFactor(2.f, 0.5f);
    rt.StepFrames(29);
    EXPECT_LT(view->cam->fieldOfView, 22.f);
    EXPECT_GT(CamTransform(*view).localPosition().y, kOffset.y);
    EXPECT_LT(CamTransform(*view).localPosition().y, 2 * kOffset.y);
    rt.Step();
    EXPECT_EQ(view->cam->fieldOfView, 22.f);
    ExpectNear(CamTransform(*view).localPosition(), 2.f * kOffset);
    Time::SetTimeScale(1.f);
  }
}

TEST_F(ViewTest, ANewZoomKillsTheRunningZoomButNoCameraMove) {
  View* view = MakeRig();
  view->SetFactor(2.f, 0.5f);
  view->SetZoom(2, 1.f);
  view->SetZoom(0, 0.25f);
  rt.Advance(0.5f);
  // A surviving first zoom would still be pulling the lens toward 22.
  EXPECT_EQ(view->cam->fieldOfView, 18.f);
  ExpectNear(CamTransform(*view).localPosition(), 2.f * kOffset);
}

TEST_F(ViewTest, FactorAndBossFightMovesLeaveEarlierMovesRunning) {
  View* view = MakeRig();
  GameObject* boss = GameObject::Create("Boss");
  boss->transform().SetPosition({0, 0, 30});
  int factorDone = 0, fightDone = 0;
  view->SetFactor(2.f, 1.f, [&] { ++factorDone; });
  view->BossFight(&boss->transform(), 1.f, 0.25f, [&] { ++fightDone; });
  EXPECT_EQ(view->look.get(), &boss->transform());
  rt.Advance(0.25f);
  EXPECT_EQ(fightDone, 1);
  EXPECT_EQ(factorDone, 0);
  rt.Advance(0.75f);
  EXPECT_EQ(factorDone, 1);
  // The factor move outlived the fight's and had the last word.
  ExpectNear(CamTransform(*view).localPosition(), 2.f * kOffset);
}

TEST_F(ViewTest, BossFightTurnsTowardTheBossAndBossDiedLevelsTheRigOut) {
  View* view = MakeRig();
  GameObject* boss = GameObject::Create("Boss");
  boss->transform().SetPosition({10, 3, 10});
  view->BossFight(&boss->transform(), 1.f, 0.5f);
  rt.Advance(0.5f);
  ExpectNear(CamTransform(*view).localPosition(), (kOffset + Vec3(0, 0, 4)) * 0.75f);
  const float halfway = Yaw(view->transform());
  EXPECT_GT(halfway, 0.f);
  EXPECT_LT(halfway, 45.f);
  rt.Advance(3.f);
  EXPECT_NEAR(Yaw(view->transform()), 45.f, 0.5f);

  view->transform().SetLocalEulerAngles({10, 45, 5});
  view->BossDied(0.5f);
  EXPECT_FALSE(view->look);
  rt.Advance(0.5f);
  ExpectNear(CamTransform(*view).localPosition(), kOffset * 0.75f);
  ExpectNear(view->transform().forward(), glm::normalize(Vec3(1, 0, 1)));
  ExpectNear(view->transform().up(), Vec3(0, 1, 0));

  // The win leaves the camera where the fight put it.
  view->BossFight(&boss->transform(), 1.f, 0.f);
  rt.Step();
  view->BossWin(0.5f);
  EXPECT_FALSE(view->look);
  rt.Advance(1.f);
  ExpectNear(CamTransform(*view).localPosition(), (kOffset + Vec3(0, 0, 4)) * 0.75f);
}

TEST_F(ViewTest, SetTargetSnapsAndOnlyLaterMovementIsSmoothed) {
  View* view = MakeRig();
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({10, 0, 5});
  view->SetTarget(&target->transform());
  EXPECT_EQ(view->transform().position(), Vec3(10, 0, 5));

  target->transform().SetPosition({20, 0, 5});
  rt.Step();
  const float x = view->transform().position().x;
  EXPECT_GT(x, 10.f);
  EXPECT_LT(x, 15.f);
  rt.Advance(0.1f);

  // Mid-chase onto a target standing still: the old chase must not carry the rig off it.
  GameObject* other = GameObject::Create("Other");
  other->transform().SetPosition({-5, 0, 0});
  view->SetTarget(&other->transform());
  rt.StepFrames(10);
  ExpectNear(view->transform().position(), Vec3(-5, 0, 0), 1e-5f);

  // A target destroyed under the rig ends the following.
  other->transform().SetPosition({-5, 0, 50});
  DestroyImmediate(other);
  rt.StepFrames(10);
  ExpectNear(view->transform().position(), Vec3(-5, 0, 0), 1e-5f);
}

// The follow is part of play: it runs on game time, twice as fast at time scale 2 and half
// as fast at 0.5, step for step what the smoothing gives for the scaled frame time.
TEST_F(ViewTest, FollowingRunsOnGameTime) {
  for (const float scale : {2.f, 0.5f}) {
    SCOPED_TRACE(scale);
    View* view = MakeRig();
    GameObject* target = GameObject::Create("Target");
    view->SetTarget(&target->transform());
    target->transform().SetPosition({6, 0, 3});
    Time::SetTimeScale(scale);
    Vec3 expected(0.f), velocity(0.f);
    for (int frame = 0; frame < 6; ++frame) {
      rt.Step();
      expected = SmoothDamp(expected, Vec3(6, 0, 3), velocity, view->moveTime, kUnlimitedSpeed,
                            scale * Runtime::kFrame);
      ExpectNear(view->transform().position(), expected, 1e-4f);
    }
    Time::SetTimeScale(1.f);
  }
}

TEST_F(ViewTest, WantedFacingIsTheNormalisedLookWithoutItsVerticalPart) {
  const struct {
    Vec3 offset;
    Vec3 forward;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, 10, 1}, {0, 0, 1 / std::sqrt(101.f)}},  // steep: short, not normalised again
      {{0, 0, 0.000005f}, {0, 0, 0}},
      {{0, 0.000009f, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  View* view = MakeRig();
  GameObject* point = GameObject::Create("Point");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z);
    view->transform().SetPosition({2, 1, 2});
    view->transform().SetLocalEulerAngles({0, 90, 0});
    view->lookVelocity = Vec3(0.f);
    point->transform().SetPosition(Vec3(2, 1, 2) + c.offset);
    view->look = &point->transform();
    rt.Advance(1.f);
    ExpectNear(view->forward, c.forward, 1e-5f);
    // Nowhere to look: the rig keeps its heading.
    if (c.forward == Vec3(0.f)) {
      EXPECT_NEAR(Yaw(view->transform()), 90.f, 1e-3f);
    }
  }
}

TEST_F(ViewTest, OrbitLoopsUntilLookForwardOrAnotherOrbitKillsIt) {
  View* view = MakeRig();
  view->Orbit(1.f);
  rt.Advance(0.25f);
  EXPECT_NEAR(Yaw(view->transform()), 90.f, 0.1f);
  rt.Advance(2.f);  // two passes later, a quarter into the third
  EXPECT_NEAR(Yaw(view->transform()), 90.f, 0.1f);

  view->LookForward(0.5f);
  rt.Advance(0.5f);
  ExpectNear(view->transform().forward(), Vec3(0, 0, 1));
  rt.Advance(1.f);
  ExpectNear(view->transform().forward(), Vec3(0, 0, 1));

  view->Orbit(1.f);
  rt.Advance(0.25f);
  view->Orbit(4.f);  // from 90°, a quarter turn a second
  rt.Advance(1.f);
  ExpectNear(view->transform().forward(), Vec3(0, 0, -1));
  EXPECT_EQ(Tweens::Kill(&view->transform()), 1);  // the first orbit is gone
}

TEST_F(ViewTest, ShakeCompletesCameraMovesThenShakesOnGameTime) {
  View* view = MakeRig();
  int done = 0;
  view->SetFactor(2.f, 1.f, [&] { ++done; });
  view->SetZoom(2, 1.f);
  rt.Step();
  const Quat authored = CamTransform(*view).localRotation();
  Time::SetTimeScale(0.5f);
  view->Shake();
  EXPECT_EQ(done, 1);
  ExpectNear(CamTransform(*view).localPosition(), 2.f * kOffset);
  EXPECT_LT(view->cam->fieldOfView, 22.f);  // the lens is not the transform's
  // Half the game time has passed at 0.25 s: the shake must still be going after it.
  rt.Advance(0.25f);
  float wobble = 0.f;
  for (int frame = 0; frame < 12; ++frame) {
    rt.Step();
    // The whole rotation, not the view direction: a shake about the view axis is a shake.
    wobble = std::max(wobble, testing::AngleBetween(CamTransform(*view).localRotation(), authored));
  }
  EXPECT_GT(wobble, 0.05f);
  rt.Advance(0.1f);
  ExpectNear(CamTransform(*view).forward(), authored * Vec3(0, 0, 1), 1e-4f);
  Time::SetTimeScale(1.f);
}

TEST_F(ViewTest, ActiveIsFoundAgainOnceTheRigIsGone) {
  View* first = MakeRig();
  EXPECT_EQ(View::active(), first);
  DestroyImmediate(&first->gameObject());
  View* second = MakeRig();
  EXPECT_EQ(View::active(), second);
}

TEST_F(ViewTest, BadDataIsLoggedAndSurvived) {
  LogCapture log;
  Data::SetZoom(7);
  View* view = MakeRig();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Zoom index 7 is outside the zoom table 0..2"));
  EXPECT_EQ(view->cam->fieldOfView, 22.f);
  view->SetZoom(-1, 0.f);
  EXPECT_EQ(view->cam->fieldOfView, 18.f);

  view->zooms.clear();
  view->SetZoom(1, 0.f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The camera rig Rig has no zoom levels"));
  EXPECT_EQ(view->cam->fieldOfView, 18.f);

  log.Clear();
  View* blind = MakeRig(false, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The camera rig Rig has no camera"));
  int done = 0;
  blind->SetFactor(2.f, 0.5f, [&] { ++done; });
  EXPECT_EQ(done, 1);  // a hatching waiting on the move goes on
  blind->SetZoom(1, 0.5f);
  blind->Shake();
  blind->BossDied(0.5f);
  rt.Advance(0.5f);
}

}  // namespace
}  // namespace hatch
