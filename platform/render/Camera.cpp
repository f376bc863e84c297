/*
 * Turns a camera's transform and lens fields into matrices and converts points between world space
 * and screen pixels. The results are not stored: each call reads the transform, the fields and the
 * Screen size again. World points pass through worldToCameraMatrix and projectionMatrix to reach
 * pixels; the way back rebuilds a camera-space point from the lens fields and applies the inverse
 * view matrix. Enabling a camera puts it in the render registry's list, which main() searches.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/input/Screen.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(Camera, [](auto& f) {
  f("fieldOfView", &Camera::fieldOfView);
  f("orthographic", &Camera::orthographic);
  f("orthographicSize", &Camera::orthographicSize);
  f("nearClipPlane", &Camera::nearClipPlane);
  f("farClipPlane", &Camera::farClipPlane);
  f("backgroundColor", &Camera::backgroundColor);
})

Camera* Camera::main() {
  RenderRegistry* registry = RenderRegistry::Current();
  if (!registry) return nullptr;
  const auto& cameras = registry->cameras.items();
  for (Camera* c : cameras)
    if (c->gameObject().tag == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  JoinRenderList(&RenderRegistry::cameras, this);
}

void Camera::OnDisable() {
  LeaveRenderList(&RenderRegistry::cameras, this);
}

int Camera::pixelWidth() const {
  return Screen::width();
}

int Camera::pixelHeight() const {
  return Screen::height();
}

float Camera::aspect() const {
  const int h = pixelHeight();
  // Height 0 gives 1 instead of a division by zero; 1920 x 1080 gives about 1.78.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Position and rotation only: a scaled camera parent must not stretch the view.
  const Transform& t = transform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // Size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.f);
  const Vec4 clip = projectionMatrix() * view;
  // Points behind a perspective camera mirror through the centre, as in the common engines;
  // the z of the result tells callers so.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec2 ndc = Vec2(clip.x, clip.y) / w;
  // Maps -1..1 to 0..size: ndc.x 0.5 on 800 pixels gives 600. The z is the view depth, not the
  // clip depth, so ScreenToWorldPoint can take the result back.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

Vec3 Camera::ScreenToCameraPoint(const Vec2& screen, float z) const {
  const Vec2 ndc(screen.x / static_cast<float>(pixelWidth()) * 2.f - 1.f,
                 screen.y / static_cast<float>(pixelHeight()) * 2.f - 1.f);
  // A perspective view widens with depth: 60 degrees at z 10 gives a half height of about 5.77. An
  // orthographic one is the same at every depth.
  const float halfHeight =
      orthographic ? orthographicSize : z * std::tan(glm::radians(fieldOfView) * 0.5f);
  return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec3 local = ScreenToCameraPoint(Vec2(screen), screen.z);
  return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(local, 1.f));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Mat4 cameraToWorld = glm::inverse(worldToCameraMatrix());
  // Starting on the near plane and aiming at the same pixel on the far plane serves both
  // projections; the planes must differ, or there is no direction to normalize.
  const Vec3 nearPoint(cameraToWorld * Vec4(ScreenToCameraPoint(screen, nearClipPlane), 1.f));
  const Vec3 farPoint(cameraToWorld * Vec4(ScreenToCameraPoint(screen, farClipPlane), 1.f));
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace hatch
