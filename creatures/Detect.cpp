#include "creatures/Detect.h"

#include <algorithm>

#include "creatures/Character.h"
#include "platform/scene/GameObject.h"
#include "world/Entity.h"

namespace hatch {

HATCH_REGISTER(Detect, [](auto&) {})

namespace {

template <class T>
bool Listed(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), Ref<T>(const_cast<T*>(item))) != list.end();
}

}  // namespace

void Detect::OnTriggerEnter(Collider& other) {
  if (auto* entity = other.GetComponent<Entity>()) {
    if (Listed(entities, entity)) return;
    entities.emplace_back(entity);
    entityListeners_[entity] = {
        entity->onKill.AddListener([this](Entity* e) { Remove(e); }, this),
        entity->onClear.AddListener([this](Entity* e) { Remove(e); }, this)};
    entity->onEnter.Invoke(owner.get());
    return;
  }
  auto* character = other.GetComponentInParent<Character>();
  if (!character || character == owner.get() || Listed(creatures, character)) return;
  if ((owner && character->type == owner->type) || !character->alive) return;
  colliders[character] = &other;
  creatures.emplace_back(character);
  creatureListeners_[character] =
      character->onKill.AddListener([this](Character* c) { RemoveCreature(c); }, this);
}

void Detect::OnTriggerExit(Collider& other) {
  if (auto* entity = other.GetComponent<Entity>()) {
    if (!Listed(entities, entity)) return;
    Remove(entity);
    entity->onExit.Invoke(owner.get());
    return;
  }
  auto* character = other.GetComponentInParent<Character>();
  if (!character || !Listed(creatures, character)) return;
  if (owner && character->type == owner->type) return;
  auto entered = colliders.find(character);
  if (entered != colliders.end() && entered->second.get() == &other) RemoveCreature(character);
}

void Detect::Remove(Entity* entity) {
  if (auto found = entityListeners_.find(entity); found != entityListeners_.end()) {
    entity->onKill.RemoveListener(found->second.kill);
    entity->onClear.RemoveListener(found->second.clear);
    entityListeners_.erase(found);
  }
  std::erase(entities, Ref<Entity>(entity));
}

void Detect::RemoveCreature(Character* character) {
  if (auto found = creatureListeners_.find(character); found != creatureListeners_.end()) {
    character->onKill.RemoveListener(found->second);
    creatureListeners_.erase(found);
  }
  std::erase(creatures, Ref<Character>(character));
  colliders.erase(character);
}

void Detect::Clear() {
  for (const Ref<Character>& character : creatures)
    if (character) character->onKill.RemoveListener(creatureListeners_[character.get()]);
  for (const Ref<Entity>& entity : entities) {
    if (!entity) continue;
    const EntityListeners& ids = entityListeners_[entity.get()];
    entity->onKill.RemoveListener(ids.kill);
    entity->onClear.RemoveListener(ids.clear);
  }
  creatures.clear();
  entities.clear();
  colliders.clear();
  creatureListeners_.clear();
  entityListeners_.clear();
}

}  // namespace hatch
