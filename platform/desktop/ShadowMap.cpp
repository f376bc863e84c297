/*
 * Owns a depth-only framebuffer and computes the matrix that renders the light's view into it.
 * Init must succeed before Begin and End bracket the shadow pass, while FitLight is static and
 * uses no GL. Its box is refitted to the camera's view at each call, so it moves and resizes with
 * the camera.
 */
#include "platform/desktop/ShadowMap.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace hatch {

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Init(int size) {
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the result of testing its reference depth against
  // the stored one, not the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so drawing and reading colour are switched off; some drivers
  // would otherwise report the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(fmt::format("shadow map framebuffer incomplete (0x{:x})", status));
    return false;
  }
  return true;
}

Mat4 ShadowMap::FitLight(const Camera& camera, const Vec3& lightDirection, float distance) {
  const float far = std::min(distance, camera.farClipPlane);
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  Vec3 corners[8];
  int n = 0;
  for (float z : {camera.nearClipPlane, far})
    for (float x : {0.f, w})
      for (float y : {0.f, h}) corners[n++] = camera.ScreenToWorldPoint(Vec3(x, y, z));
  Vec3 center(0.f);
  for (const Vec3& c : corners) center += c / 8.f;

  // The direction must not be zero, as it cannot be normalised then.
  const Vec3 dir = glm::normalize(lightDirection);
  // An up vector parallel to the view direction gives lookAt no sideways axis, so a nearly
  // vertical light uses z instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
  const Mat4 view = glm::lookAtLH(center - dir, center, up);
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& c : corners) {
    const Vec3 p(view * Vec4(c, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Casters between the light and the view (tall objects, off-screen trees) still cast.
  constexpr float kCasterReach = 60.f;
  // View z grows along the light, so a smaller near value reaches back towards it: a nearest
  // corner at -20 puts the near plane at -80.
  return glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z - kCasterReach, hi.z) * view;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End(int viewportWidth, int viewportHeight) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewportWidth, viewportHeight);
}

}  // namespace hatch
