#pragma once
#include "platform/math/Types.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

namespace hatch {

// A view into the scene. It looks along its transform's forward (+Z), +Y up. Screen
// points are in pixels from the bottom-left corner of what is drawn.
class Camera : public Component {
  HATCH_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60.f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;
  // Camera space (forward +Z) to GL clip space.
  Mat4 projectionMatrix() const;

  // x, y in pixels; z the distance in front of the camera along its forward axis.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The point at screen (x, y) lying `screen.z` in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera-space point at screen (x, y) and depth z.
  Vec3 ScreenToCameraPoint(const Vec2& screen, float z) const;
};

}  // namespace hatch
