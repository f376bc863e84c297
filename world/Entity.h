#pragma once
// `Entity`: a damageable world object that is not a creature. Hits cost health and flash the
// meshes; at zero health it bursts into particles and raises `onKill`. Creature sensors
// listen to its events so a killed or cleared entity leaves every sensor at once.
//
//   entity->TakeDamage(character, organ->hit->position());  // loses character->damage
#include <vector>

#include "core/EffectType.h"
#include "hud/Progress.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Event.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Character;

class Entity : public Behaviour {
  HATCH_COMPONENT(Entity, Behaviour)

 public:
  Ref<Progress> health;  // holds and shows the current health
  int healthMax = 1;
  EffectType damageEffect = EffectType::None;
  EffectType killEffect = EffectType::None;
  int particlesCount = 10;
  std::vector<Ref<MeshRenderer>> models;
  Event<Entity*> onKill;
  Event<Entity*> onClear;
  Event<Character*> onEnter;  // came into a creature's reach
  Event<Character*> onExit;
  bool noTakeDamage = false;  // an attack destroys it at once

  bool alive() const;

  virtual void TakeDamage(Character* source, const Vec3& point);
  virtual void Kill(Character* source);
  // Hides the health bar, raises onClear and parks the entity in the pool.
  virtual void Clear();

  void Awake() override;
};

}  // namespace hatch
