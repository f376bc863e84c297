/*
 * Turns the stick's direction into a velocity each frame, which moves the object, places the view
 * target and turns the model. The stick is shown and hidden as the component is enabled and
 * disabled.
 */
#include "app/playground/StickSteering.h"

#include "hud/Control.h"
#include "hud/View.h"
#include "platform/math/Angles.h"
#include "platform/time/Time.h"

namespace hatch {

HATCH_REGISTER(StickSteering, [](auto& f) {
  f("speed", &StickSteering::speed);
  f("leadTime", &StickSteering::leadTime);
  f("cameraFactor", &StickSteering::cameraFactor);
  f("viewTarget", &StickSteering::viewTarget);
  f("model", &StickSteering::model);
})

void StickSteering::OnEnable() {
  if (Control* control = Control::active()) control->ShowStick(0.5f);
}

void StickSteering::OnDisable() {
  if (Control* control = Control::active()) control->HideStick(0.5f);
}

void StickSteering::Start() {
  View* view = View::active();
  if (!view) return;
  view->SetTarget(viewTarget.get());
  view->SetFactor(cameraFactor, 0.f);
}

void StickSteering::Update() {
  const Vec3 velocity = Vec3(Control::direction.x, 0.f, Control::direction.y) * speed;
  transform().SetPosition(transform().position() + velocity * Time::deltaTime());
  // Measured from the position just updated: full deflection at speed 6 and leadTime 0.3 puts the
  // target 1.8 units ahead.
  if (viewTarget) viewTarget->SetPosition(transform().position() + velocity * leadTime);
  // A zero velocity has no bearing, so at rest the model keeps its last facing.
  if (model && glm::dot(velocity, velocity) > 1e-6f) model->SetRotation(LookRotation(velocity));
}

}  // namespace hatch
