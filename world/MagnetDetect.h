#pragma once
// `MagnetDetect`: the magnet on the player's body; items of its kinds that come within reach break
// and their food flies to the owner.
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "platform/time/Behaviour.h"
#include "world/ItemType.h"

namespace hatch {

class Character;

class MagnetDetect : public Behaviour {
  HATCH_COMPONENT(MagnetDetect, Behaviour)

 public:
  Ref<Collider> coll;               // the reach; on only while the magnet runs
  ItemType types = ItemType::None;  // kinds of item it takes
  Ref<Character> owner;
  Ref<WorldText> timer;  // the time left
  Ref<ParticleSystem> particles;
  int duration = 0;  // seconds left
};

}  // namespace hatch
