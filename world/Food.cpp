/*
 * Takes a piece of food through one cycle: resting at its authored pose, flying to a mouth,
 * feeding, shrinking out of sight. Collect starts the flight, whose completion calls Eaten, and
 * Eaten ends by deactivating the piece. `isCollecting` stays set across both tweens, until the
 * piece is hidden or Randomize readies it for another use.
 */
#include "world/Food.h"

#include "core/Effect.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "creatures/Head.h"
#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Food, [](auto& f) {
  f("trail", &Food::trail)("value", &Food::value)("rotationRate", &Food::rotationRate)(
      "eatEffect", &Food::eatEffect);
})

namespace {

constexpr float kFlight = 0.25f;  // seconds of the hop into the mouth

}  // namespace

void Food::Awake() {
  // Captured before a flight can reparent the piece; Eaten and Randomize both return it to this
  // parent.
  parent = transform().parent();
  position = transform().localPosition();
  angles = transform().localEulerAngles();
}

void Food::Randomize() {
  Transform& t = transform();
  // Tweens outlive a stay in the pool: a flight of its last use would take this piece away.
  Tweens::Kill(&t);
  isCollecting = false;
  if (trail) trail->SetEnabled(false);
  t.SetParent(parent.get(), false);
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(angles);
  Random& random = *Device::Current().random;
  t.SetLocalScale(Vec3(random.Range(0.8f, 1.2f)));
  // A rate of 0 keeps the piece upright but still turns it randomly around y.
  if (rotationRate >= 0) {
    const float x = static_cast<float>(random.Range(-rotationRate, rotationRate));
    const float y = random.Range(0.f, 360.f);
    const float z = static_cast<float>(random.Range(-rotationRate, rotationRate));
    t.SetLocalEulerAngles(Vec3(x, y, z));
  }
}

void Food::Collect(Character& character) {
  isCollecting = true;
  if (trail) trail->SetEnabled(true);
  // The mouth is the head's bite point; a body without a head takes it at its root.
  Head* head = character.creature ? character.creature->head.get() : nullptr;
  Transform* mouth = head && head->hit ? head->hit.get() : &character.transform();
  // Reparented first, so local zero is the mouth itself and the hop follows a moving head.
  transform().SetParent(mouth);
  Ref<Character> eater = &character;
  Tweens::JumpLocal(transform(), Vec3(0.f), kFlight, {.height = 1.f, .jumps = 1})
      .SetEase(Ease::Linear)
      .SetLink(this)
      .OnComplete([this, eater] { Eaten(eater.get()); });
}

void Food::Eaten(Character* eater) {
  if (eater) {
    onEat.Invoke(eater);
    eater->Eat(*this);
    if (Effect* effect = Effect::active())
      effect->Pop(eatEffect, transform().position(), eater->isPlayer());
  }
  transform().SetParent(parent.get());
  // The shrink takes the trail's own time, so the streak can run out before it is switched off;
  // without a trail it takes zero seconds.
  const float fade = trail ? trail->time : 0.f;
  Tweens::Scale(transform(), 0.1f, fade).SetLink(this).OnComplete([this] {
    if (trail) trail->SetEnabled(false);
    isCollecting = false;
    gameObject().SetActive(false);
  });
}

}  // namespace hatch
