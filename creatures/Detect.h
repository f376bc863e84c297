#pragma once
// `Detect`: the sensor in every head. A trigger volume that lists the entities and the
// characters of the other team within reach, in order of entry; killed or cleared ones
// leave at once through their events, so the attack scan never sees them.
//
//   for (const Ref<Character>& prey : head->detect->creatures) ...
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace hatch {

class Character;
class Entity;

class Detect : public Component {
  HATCH_COMPONENT(Detect, Component)

 public:
  Ref<Character> owner;  // set by the head
  std::vector<Ref<Entity>> entities;
  std::vector<Ref<Character>> creatures;
  // The collider each listed character entered through.
  std::unordered_map<const Character*, Ref<Collider>> colliders;

  void Remove(Entity* entity);
  void RemoveCreature(Character* character);
  // Forgets everything, unsubscribing from every listed one.
  void Clear();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroy() override { Clear(); }

 private:
  struct EntityListeners {
    int kill = 0, clear = 0;
  };
  std::unordered_map<const Entity*, EntityListeners> entityListeners_;
  std::unordered_map<const Character*, int> creatureListeners_;
};

}  // namespace hatch
