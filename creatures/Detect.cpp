/*
 * Keeps the lists of what is within reach as colliders enter and leave the trigger. A collider is
 * first tried as an Entity on its own object, then as part of a Character above it in the
 * hierarchy. Listing something also subscribes to its end, and the listener ids are kept in maps
 * so that each removal can unsubscribe exactly what was added. Leaving, being killed and clearing
 * all give the map nodes back to the spare lists, from which Put takes them again.
 */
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
  // The const_cast only serves to build a Ref for the comparison; the item is not changed.
  return std::find(list.begin(), list.end(), Ref<T>(const_cast<T*>(item))) != list.end();
}

}  // namespace

template <class Map>
void Detect::Put(Map& map, std::vector<typename Map::node_type>& spare,
                 const typename Map::key_type& key, typename Map::mapped_type value) {
  if (auto found = map.find(key); found != map.end()) {
    found->second = std::move(value);
    return;
  }
  if (spare.empty()) {
    map.emplace(key, std::move(value));
    return;
  }
  // An extracted node may be given a new key, which a node inside the map may not. This reuses its
  // memory instead of allocating.
  typename Map::node_type node = std::move(spare.back());
  spare.pop_back();
  node.key() = key;
  node.mapped() = std::move(value);
  map.insert(std::move(node));
}

template <class Map>
bool Detect::Take(Map& map, std::vector<typename Map::node_type>& spare,
                  const typename Map::key_type& key) {
  auto found = map.find(key);
  if (found == map.end()) return false;
  // The spare node keeps its old key and value until Put overwrites them, so spares must not be
  // read as live entries.
  spare.push_back(map.extract(found));
  return true;
}

template <class Map>
void Detect::TakeAll(Map& map, std::vector<typename Map::node_type>& spare) {
  while (!map.empty()) spare.push_back(map.extract(map.begin()));
}

template <class Map>
void Detect::MakeSpares(Map& map, std::vector<typename Map::node_type>& spare, std::size_t count) {
  // Each round inserts a placeholder under the null key and extracts it at once, which leaves the
  // map empty and the key free for the next round.
  spare.reserve(count);
  while (spare.size() < count) spare.push_back(map.extract(map.try_emplace(nullptr).first));
}

void Detect::Awake() {
  entities.reserve(kRoom);
  creatures.reserve(kRoom);
  colliders.reserve(kRoom);
  entityListeners_.reserve(kRoom);
  creatureListeners_.reserve(kRoom);
  MakeSpares(entityListeners_, spareEntityNodes_, kRoom);
  MakeSpares(creatureListeners_, spareCreatureNodes_, kRoom);
  MakeSpares(colliders, spareColliderNodes_, kRoom);
}

void Detect::OnTriggerEnter(Collider& other) {
  if (auto* entity = other.GetComponent<Entity>()) {
    if (Listed(entities, entity)) return;
    entities.emplace_back(entity);
    Put(entityListeners_, spareEntityNodes_, entity,
        {entity->onKill.AddListener([this](Entity* e) { Remove(e); }, this),
         entity->onClear.AddListener([this](Entity* e) { Remove(e); }, this)});
    // Raised last, so a handler that kills the entity at once finds it listed and subscribed, and
    // Remove can undo both.
    entity->onEnter.Invoke(owner.get());
    return;
  }
  auto* character = other.GetComponentInParent<Character>();
  if (!character || character == owner.get() || Listed(creatures, character)) return;
  // A sensor without an owner accepts either team, but the dead are refused in any case.
  if ((owner && character->type == owner->type) || !character->alive) return;
  Put(colliders, spareColliderNodes_, character, Ref<Collider>(&other));
  creatures.emplace_back(character);
  Put(creatureListeners_, spareCreatureNodes_, character,
      character->onKill.AddListener([this](Character* c) { RemoveCreature(c); }, this));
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
  // A character may have several colliders, but only the one it entered through counts; another
  // one leaving does not drop it.
  if (entered != colliders.end() && entered->second.get() == &other) RemoveCreature(character);
}

// Also runs from the entity's own kill and clear events, in which case onExit is not raised. An
// entity that is not listed is left alone.
void Detect::Remove(Entity* entity) {
  if (auto found = entityListeners_.find(entity); found != entityListeners_.end()) {
    entity->onKill.RemoveListener(found->second.kill);
    entity->onClear.RemoveListener(found->second.clear);
    Take(entityListeners_, spareEntityNodes_, entity);
  }
  std::erase(entities, Ref<Entity>(entity));
}

void Detect::RemoveCreature(Character* character) {
  if (auto found = creatureListeners_.find(character); found != creatureListeners_.end()) {
    character->onKill.RemoveListener(found->second);
    Take(creatureListeners_, spareCreatureNodes_, character);
  }
  std::erase(creatures, Ref<Character>(character));
  Take(colliders, spareColliderNodes_, character);
}

void Detect::Clear() {
  // Unsubscribing comes before the maps are emptied, because they hold the listener ids. The
  // listeners capture this, so one left behind at destruction would call into a dead sensor.
  // References that have become empty are skipped.
  for (const Ref<Character>& character : creatures) {
    if (!character) continue;
    if (auto found = creatureListeners_.find(character.get()); found != creatureListeners_.end())
      character->onKill.RemoveListener(found->second);
  }
  for (const Ref<Entity>& entity : entities) {
    if (!entity) continue;
    if (auto found = entityListeners_.find(entity.get()); found != entityListeners_.end()) {
      entity->onKill.RemoveListener(found->second.kill);
      entity->onClear.RemoveListener(found->second.clear);
    }
  }
  creatures.clear();
  entities.clear();
  TakeAll(colliders, spareColliderNodes_);
  TakeAll(creatureListeners_, spareCreatureNodes_);
  TakeAll(entityListeners_, spareEntityNodes_);
}

}  // namespace hatch
