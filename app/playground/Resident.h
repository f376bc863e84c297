#pragma once
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/time/Behaviour.h"

namespace hatch {

// A playground creature: builds its character's body from `creatureTemplate` and sets its
// level, then leaves it standing, frozen, for the player to eat.
class Resident : public Behaviour {
  HATCH_COMPONENT(Resident, Behaviour)

 public:
  Ref<Character> character;
  Ref<Creature> creatureTemplate;
  int level = 1;

  void Start() override;
};

}  // namespace hatch
