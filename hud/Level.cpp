/*
 * Keeps a level number and the badge that displays it. Set and Add store the value, refresh the
 * text and then raise onChange, so listeners find both up to date. SetHeight and Flip animate the
 * badge's own transform, and each first kills the tweens running on it.
 */
#include "hud/Level.h"

#include <fmt/format.h>

#include "core/Localization.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Level, [](auto& f) {
  f("back", &Level::back);
  f("valueLabel", &Level::valueLabel);
  f("label", &Level::label);
  f("deltaLabel", &Level::deltaLabel);
  f("lesser", &Level::lesser);
  f("greater", &Level::greater);
})

namespace {
constexpr float kMoveTime = 0.5f;
}  // namespace

void Level::Awake() {
  if (label) label->text = L10n::T("Level");
}

void Level::OnDisable() {
  Tweens::Kill(&transform(), true);
}

void Level::Set(int level) {
  value_ = level;
  ShowValue();
  // Set reports a change of 0, while Add reports its delta.
  onChange.Invoke(0);
}

void Level::Add(int delta) {
  if (delta == 0) return;
  const int sum = value_ + delta;
  // The level never falls below 1 here: 5 with -10 gives 1, though the floating text and onChange
  // still get -10.
  value_ = sum < 2 ? 1 : sum;
  ShowValue();
  if (deltaLabel) deltaLabel->Show(delta);
  onChange.Invoke(delta);
}

void Level::ShowValue() {
  if (valueLabel) valueLabel->text = fmt::format("{0}", value_);
}

void Level::SetColor(bool isLesser) {
  if (back) back->color = isLesser ? lesser : greater;
}

void Level::SetHeight(float height) {
  Tweens::Kill(&transform(), true);
  Tweens::MoveLocalY(transform(), height, kMoveTime).SetEase(Ease::InOutSine).SetLink(this);
}

void Level::Flip(float angle, bool animate) {
  const Vec3 euler = transform().localEulerAngles();
  Tweens::Kill(&transform(), true);
  // Only the yaw is replaced; pitch and roll keep the values just read.
  const Quat turned = Euler(euler.x, angle, euler.z);
  if (animate)
    Tweens::RotateLocal(transform(), turned, kMoveTime).SetEase(Ease::InOutSine).SetLink(this);
  else
    transform().SetLocalRotation(turned);
}

void Level::Show() {
  gameObject().SetActive(true);
}

void Level::Hide() {
  gameObject().SetActive(false);
}

}  // namespace hatch
