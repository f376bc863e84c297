/*
 * Keeps an enabled light in the render registry's list and reads its direction from the transform
 * on each call, so turning the object turns the light.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(Light, [](auto& f) {
  f("color", &Light::color);
  f("intensity", &Light::intensity);
  f("shadows", &Light::shadows);
  f("shadowStrength", &Light::shadowStrength);
})

Vec3 Light::direction() const {
  return transform().forward();
}

void Light::OnEnable() {
  JoinRenderList(&RenderRegistry::lights, this);
}

void Light::OnDisable() {
  LeaveRenderList(&RenderRegistry::lights, this);
}

}  // namespace hatch
