/*
 * Runs a boost from its idle pulse to being eaten. Kill accepts only the player and hands over to
 * Item::Kill; the work waits for the first food's onEat event, which Awake connects to the virtual
 * OnEat. Kill and Clear adjust different world counters, the Max and the Count of the boost's
 * kind, and both leave them alone when useCount is false.
 */
#include "world/Boost.h"

#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Character.h"
#include "creatures/Player.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/Analytics.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Boost, [](auto& f) { f("label", &Boost::label)("useCount", &Boost::useCount); })

namespace {

constexpr float kPulse = 1.1f;  // the model's scale at the top of a pulse
constexpr float kPulseTime = 0.5f;

}  // namespace

void Boost::Awake() {
  Item::Awake();
  if (!foods.empty() && foods[0])
    foods[0]->onEat.AddListener(
        [this](Character* eater) {
          if (eater) OnEat(*eater);
        },
        this);
}

void Boost::OnEnable() {
  if (!model) return;
  // Each enabling starts from scale 1, so a reused boost pulses between 1 and 1.1 and does not
  // grow from a leftover size.
  model->SetLocalScale(Vec3(1.f));
  Tweens::Scale(*model, kPulse, kPulseTime)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetLink(this);
}

void Boost::OnDisable() {
  if (!model) return;
  // The endless pulse must stop before the scale is reset, or its next step would overwrite the 1.
  Tweens::Kill(model.get());
  model->SetLocalScale(Vec3(1.f));
}

void Boost::Randomize() {
  Item::Randomize();
  // A boost is never drawn larger or turned.
  if (model) {
    model->SetLocalScale(Vec3(1.f));
    // Sets the world rotation, so the model faces the same way even on a turned parent.
    model->SetRotation(Euler(0.f, 0.f, 0.f));
  }
  if (label) label->gameObject().SetActive(true);
  if (!foods.empty() && foods[0]) foods[0]->transform().SetLocalScale(Vec3(1.f));
}

void Boost::Kill(Character* source) {
  // Leaves before the report and the quota, so an enemy's bite changes nothing.
  if (!source || !source->isPlayer()) return;
  Analytics::Event("Boost", gameObject().name, useCount ? 1.f : 0.f);
  if (World* world = Game::ActiveWorld(); world && useCount) {
    if (type == ItemType::BoostLevelUp) --world->levelUpMax;
    if (type == ItemType::BoostMagnet) --world->magnetMax;
  }
  Item::Kill(source);
}

void Boost::Clear() {
  if (World* world = Game::ActiveWorld(); world && useCount) {
    if (type == ItemType::BoostLevelUp) --world->levelUpCount;
    if (type == ItemType::BoostMagnet) --world->magnetCount;
  }
  Item::Clear();
}

void Boost::OnEat(Character&) {
  if (Player* player = Game::ActivePlayer(); player && player->evolveEffect)
    player->evolveEffect->Play();
  if (Effect* effect = Effect::active(); effect && !foods.empty() && foods[0])
    effect->Pop(foods[0]->eatEffect, foods[0]->transform().position(), false);
  if (label) label->gameObject().SetActive(false);
}

}  // namespace hatch
