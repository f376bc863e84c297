#pragma once
// `Food`: an edible piece on an item or an insect. Its value is what one piece is worth to
// an eater (times the eater's `food`); a negative value is bad food. Collecting it makes it
// hop into the eater's mouth, feeds the eater there, and hides it back on its authored
// parent; `Randomize` puts it back where it was authored, with a fresh size and tilt.
//
//   food->Randomize();          // when its item is refilled
//   food->Collect(*character);  // flies to the mouth, then character->Eat(*food)
#include "core/EffectType.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Transform.h"

namespace hatch {

class Character;

class Food : public Component {
  HATCH_COMPONENT(Food, Component)

 public:
  Ref<TrailRenderer> trail;  // drawn while it flies
  int value = 1;
  int rotationRate = 5;  // largest random tilt in degrees; below 0 the authored rotation stays
  EffectType eatEffect = EffectType::None;
  bool isCollecting = false;
  Event<Character*> onEat;
  // Where it was authored, captured on creation.
  Ref<Transform> parent;
  Vec3 position{0.f};
  Vec3 angles{0.f};

  virtual void Randomize();
  void Collect(Character& character);

  void Awake() override;

 private:
  void Eaten(Character* eater);
};

}  // namespace hatch
