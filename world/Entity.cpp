/*
 * Carries an entity from a hit to its death and back to the pool. TakeDamage lowers health and
 * calls Kill when none is left; Kill shows the burst and tells the listeners, but neither changes
 * health nor parks the entity. Parking is done by Clear, a separate step.
 */
#include "world/Entity.h"

#include "core/Effect.h"
#include "core/Pool.h"
#include "creatures/Character.h"

namespace hatch {

HATCH_REGISTER(Entity, [](auto& f) {
  f("health", &Entity::health)("healthMax", &Entity::healthMax)(
      "damageEffect", &Entity::damageEffect)("killEffect", &Entity::killEffect)(
      "particlesCount", &Entity::particlesCount)("models", &Entity::models)("noTakeDamage",
                                                                            &Entity::noTakeDamage);
})

namespace {

bool IsPlayer(const Character* source) {
  return source && source->isPlayer();
}

}  // namespace

bool Entity::alive() const {
  return health && health->value() > 0;
}

void Entity::Awake() {
  if (health) health->Set(healthMax, healthMax);
  // The sensors that hold it subscribe here: room now, not when the first one reaches it.
  onKill.Reserve();
  onClear.Reserve();
}

void Entity::TakeDamage(Character* source, const Vec3& point) {
  if (!alive()) return;
  if (Effect* effect = Effect::active()) {
    effect->TakeHit(damageEffect, point, particlesCount / 2, IsPlayer(source));
    effect->Glow(models, false, 0.15f);
  }
  // With a maximum of 1 any hit kills, even one without a source or with zero damage. Otherwise a
  // missing source costs nothing.
  if (healthMax == 1) {
    health->Set(0, 1);
  } else {
    health->Add(-(source ? source->damage : 0));
    if (health->value() > 0) return;
  }
  Kill(source);
}

void Entity::Kill(Character* source) {
  if (Effect* effect = Effect::active(); effect && !models.empty()) {
    // The burst is shared among the meshes, 10 particles over 3 giving 3 each. The check for an
    // empty list also prevents a division by zero.
    const int count = particlesCount / static_cast<int>(models.size());
    for (const Ref<MeshRenderer>& model : models)
      if (model) effect->Kill(killEffect, model->bounds().center, count, IsPlayer(source));
  }
  onKill.Invoke(this);
}

void Entity::Clear() {
  if (health) health->Hide();
  onClear.Invoke(this);
  // Comes last, so listeners are told before the entity is parked.
  if (Pool* pool = Pool::active()) pool->Put(this);
}

}  // namespace hatch
