/*
 * Checks how a camera maps between world space and screen pixels, in perspective and orthographic
 * modes, and which camera counts as the main one. The fixture gives each test its own Runtime,
 * whose ScreenState supplies the pixel size, and cameras are created as live objects with a chosen
 * pose. Expected points hold pixels from the bottom left in x and y, and depth along the view
 * direction in z.
 */
#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

// On a 720 × 1280 screen, smaller than the 1080 × 1920 the UI is authored for.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { screen.SetSize(720, 1280); }

  Runtime rt;
  // Read from `rt`, so it must stay declared after it: members initialise in declaration order,
  // and the constructor body uses both.
  ScreenState& screen = rt.loop().Get<ScreenState>();

  Camera& MakeCamera(const char* name, Vec3 position = Vec3(0.f), Vec3 euler = Vec3(0.f)) {
    GameObject& object = *GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return *object.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PerspectiveProjectsOntoPixelsFromTheBottomLeft) {
  Camera& camera = MakeCamera("cam");
  camera.fieldOfView = 60.f;
  // Half of the 60° field of view is 30°, so at depth 10 the view reaches 10·tan 30° ≈ 5.77 up
  // and, at 720:1280, about 3.25 to the right.
  const float top = std::tan(glm::radians(30.f)) * 10.f;
  const float right = top * 720.f / 1280.f;
  testing::ExpectNear(camera.WorldToScreenPoint({0.f, 0.f, 10.f}), {360.f, 640.f, 10.f}, 1e-2f);
  // +X is screen right and +Y screen up (left-handed, camera along +Z).
  testing::ExpectNear(camera.WorldToScreenPoint({right, top, 10.f}), {720.f, 1280.f, 10.f}, 1e-2f);
  testing::ExpectNear(camera.WorldToScreenPoint({-right, -top, 10.f}), {0.f, 0.f, 10.f}, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& camera = MakeCamera("cam", {0.f, 0.f, -5.f});
  camera.orthographic = true;
  camera.orthographicSize = 4.f;
  // Depth counts from the camera, so z 20 seen from z -5 is 25. In the next check the half width
  // is 4 · 720 / 1280 = 2.25, which puts x -2.25 on the left edge.
  testing::ExpectNear(camera.WorldToScreenPoint({0.f, 4.f, 20.f}), {360.f, 1280.f, 25.f}, 1e-2f);
  testing::ExpectNear(camera.WorldToScreenPoint({-4.f * 720.f / 1280.f, 0.f, 1.f}),
                      {0.f, 640.f, 6.f}, 1e-2f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForAMovedCamera) {
  struct Case {
    bool orthographic;
    Vec3 screen;
  };
  const Case cases[] = {{false, {100.f, 200.f, 7.f}},
                        {false, {700.f, 1200.f, 30.f}},
                        {true, {10.f, 1000.f, 3.f}},
                        {true, {360.f, 640.f, 12.f}}};
  Camera& camera = MakeCamera("cam", {3.f, 12.f, -9.f}, {40.f, 25.f, 0.f});
  screen.SetSize(1080, 1920);
  for (const Case& c : cases) {
    camera.orthographic = c.orthographic;
    const Vec3 world = camera.ScreenToWorldPoint(c.screen);
    testing::ExpectNear(camera.WorldToScreenPoint(world), c.screen, 2e-2f);
    // The ray through the screen point passes through that world point.
    const Ray ray = camera.ScreenPointToRay(Vec2(c.screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    const Vec3 toWorld = world - ray.origin;
    // With a unit direction, the cross product's length is the point's distance from the ray's
    // line. The tolerance grows with the offset, as float error does.
    EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.f, 1e-3f * glm::length(toWorld));
    if (c.orthographic) testing::ExpectNear(ray.direction, camera.transform().forward(), 1e-5f);
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& camera = MakeCamera("cam");
  EXPECT_LT(camera.WorldToScreenPoint({0.f, 0.f, -3.f}).z, 0.f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera("first");
  Camera& tagged = MakeCamera("tagged");
  EXPECT_EQ(Camera::main(), &first);
  tagged.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  // Inactive objects are passed over like disabled cameras, which leaves no candidate.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace hatch
