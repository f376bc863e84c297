#include "hud/HudClearance.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/Game.h"
#include "hud/Info.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"

namespace hatch {

HATCH_REGISTER(HudClearance, [](auto& f) {
  f("face", &HudClearance::face)("back", &HudClearance::back)("margin", &HudClearance::margin)(
      "riders", &HudClearance::riders);
})

namespace {
const Transform* Of(const Component* c) {
  return c ? &c->transform() : nullptr;
}
}  // namespace

void HudClearance::Awake() {
  if (face) rest_ = face->localPosition();
  ridersRest_.clear();
  for (const Ref<Transform>& rider : riders)
    ridersRest_.push_back(rider ? rider->localPosition() : Vec3(0.f));
}

void HudClearance::OnDisable() {
  Lower(0.f);
}

void HudClearance::LateUpdate() {
  if (!face) return;
  // Measured with the face at its authored place; moved only while it must be lowered, so a
  // badge clear of the band costs its transforms nothing.
  if (lowered_ > 0.f) Lower(0.f);
  const Camera* camera = Camera::main();
  if (!camera || !back) return;
  if (const float drop = Drop(*camera); drop > 0.f) Lower(drop);
}

void HudClearance::Lower(float drop) {
  lowered_ = drop;
  const Vec3 down(0.f, drop, 0.f);
  if (face) face->SetLocalPosition(rest_ - down);
  for (std::size_t i = 0; i < riders.size() && i < ridersRest_.size(); ++i)
    if (riders[i]) riders[i]->SetLocalPosition(ridersRest_[i] - down);
}

float HudClearance::Drop(const Camera& camera) const {
  const Game* game = Game::active();
  const Info* info = game ? game->info.get() : nullptr;
  if (!info || (info->canvas && !info->canvas->enabled())) return 0.f;
  const Vec2 screen = Screen::size();

  // The quad as the renderer draws it, in the sprite's plane, and its bounds on the screen.
  const Transform& t = back->transform();
  const Vec3 lossy = t.lossyScale();
  const Vec3 right = t.rotation() * Vec3(lossy.x * back->size.x, 0.f, 0.f);
  const Vec3 up = t.rotation() * Vec3(0.f, lossy.y * back->size.y, 0.f);
  const Vec3 corner = t.position() - right * back->pivot.x - up * back->pivot.y;
  const std::array<Vec3, 4> corners{corner, corner + right, corner + up, corner + right + up};
  float left = screen.x, rightmost = 0.f, top = 0.f;
  for (const Vec3& c : corners) {
    const Vec3 p = camera.WorldToScreenPoint(c);
    if (p.z <= 0.f) return 0.f;  // behind the camera: nothing drawn to move
    left = std::min(left, p.x);
    rightmost = std::max(rightmost, p.x);
    top = std::max(top, p.y);
  }

  // The lowest bottom edge among the band's parts whose columns the badge shares.
  const float gap = margin * (info->canvas ? info->canvas->ScaleFactorFor(screen) : 1.f);
  float limit = top;
  for (const Transform* part : {Of(info->worldIndex.get()), Of(info->money.get()),
                                Of(info->gems.get()), Of(info->settingsButton.get())}) {
    if (!part || !part->gameObject().activeInHierarchy()) continue;
    const std::optional<UiRect> area = UiLayout::ScreenRect(*part, screen);
    if (!area || area->size().x <= 0.f || area->size().y <= 0.f) continue;  // collapsed
    if (rightmost <= area->min.x || left >= area->max.x) continue;
    limit = std::min(limit, area->min.y - gap);
  }
  if (top <= limit) return 0.f;

  // A corner's screen height after a drop d is (clip.y + d·down.y) / (clip.w + d·down.w) in
  // normalised units: solved for the height of the limit, corner by corner.
  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vec3 downWorld =
      face->parent() ? face->parent()->TransformVector(Vec3(0.f, -1.f, 0.f)) : Vec3(0.f, -1.f, 0.f);
  const Vec4 down = viewProjection * Vec4(downWorld, 0.f);
  const float wanted = limit / screen.y * 2.f - 1.f;
  float drop = 0.f;
  for (const Vec3& c : corners) {
    const Vec4 clip = viewProjection * Vec4(c, 1.f);
    const float above = clip.y - wanted * clip.w;
    const float rate = down.y - wanted * down.w;
    if (above > 0.f && rate < 0.f) drop = std::max(drop, above / -rate);
  }
  return drop;
}

}  // namespace hatch
