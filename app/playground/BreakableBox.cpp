/*
 * Runs a box through a cycle of standing, broken and restored, with health_ as its only state.
 * Update turns a press on the box into Hit, which lowers health_ and calls Break at zero; Break
 * hides the model and schedules Restore, which refills health_ and the bar.
 */
#include "app/playground/BreakableBox.h"

#include <algorithm>

#include "core/Effect.h"
#include "hud/Control.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hatch {

HATCH_REGISTER(BreakableBox, [](auto& f) {
  f("healthMax", &BreakableBox::healthMax);
  f("damage", &BreakableBox::damage);
  f("respawnTime", &BreakableBox::respawnTime);
  f("burstCount", &BreakableBox::burstCount);
  f("model", &BreakableBox::model);
  f("collider", &BreakableBox::collider);
  f("bar", &BreakableBox::bar);
  f("burst", &BreakableBox::burst);
})

void BreakableBox::Start() {
  health_ = healthMax;
  if (bar) bar->Set(health_, healthMax);
}

void BreakableBox::Update() {
  // The health test comes first, so a broken box ignores presses and can't schedule a second
  // Restore.
  if (health_ > 0 && Control::down && Pointed()) Hit();
}

bool BreakableBox::Pointed() const {
  const Camera* camera = Camera::main();
  if (!camera || !collider) return false;
  const Ray ray = camera->ScreenPointToRay(Vec2(Control::touch));
  RaycastHit hit;
  return Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane, Layers::kAllLayers,
                          hit) &&
         hit.collider == collider.get();
}

void BreakableBox::Hit() {
  if (Effect* effect = Effect::active(); effect && model) {
    const Ref<MeshRenderer> renderers[] = {model->GetComponent<MeshRenderer>()};
    effect->Hit(model->transform().position(), 1.f, true);
    effect->Glow(renderers, false, 0.15f);
  }
  const int before = health_;
  health_ = std::max(0, health_ - damage);
  // The bar gets the health really lost: with 1 left and a damage of 3, that is -1, not -3.
  if (bar) bar->Add(health_ - before);
  if (health_ == 0) Break();
}

void BreakableBox::Break() {
  if (model) model->SetActive(false);
  if (burst) burst->Emit(burstCount);
  Invoke("Restore", respawnTime, &BreakableBox::Restore);
}

void BreakableBox::Restore() {
  health_ = healthMax;
  if (bar) bar->Set(health_, healthMax);
  if (model) model->SetActive(true);
}

}  // namespace hatch
