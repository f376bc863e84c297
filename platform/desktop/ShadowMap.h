#pragma once
// The directional light's depth map: an orthographic view from the light fitted around the
// part of the camera's view where shadows are worth drawing.
#include "platform/math/Types.h"

namespace hatch {

class Camera;

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // False (logged) when the GL driver refuses the depth target.
  bool Init(int size);
  // World to light clip space, covering what `camera` sees up to `distance` ahead.
  static Mat4 FitLight(const Camera& camera, const Vec3& lightDirection, float distance);

  // Renders into the map until End; End restores the default target and `viewport`.
  void Begin() const;
  void End(int viewportWidth, int viewportHeight) const;
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

 private:
  unsigned framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace hatch
