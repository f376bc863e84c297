#pragma once
// `Detect`: the sensor in every head. A trigger volume that lists the entities and the
// characters of the other team within reach, in order of entry; killed or cleared ones
// leave at once through their events, so the attack scan never sees them. Its lists and maps
// have room for kRoom from the start (the maps' nodes are made when it wakes and kept as
// spares), so entering and leaving allocate nothing until more than kRoom come at once: a
// leaving one's map nodes are kept and reused by the next to enter.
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

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroy() override { Clear(); }

 private:
  static constexpr std::size_t kRoom = 32;
  struct EntityListeners {
    int kill = 0, clear = 0;
  };
  using EntityMap = std::unordered_map<const Entity*, EntityListeners>;
  using CreatureMap = std::unordered_map<const Character*, int>;
  using ColliderMap = std::unordered_map<const Character*, Ref<Collider>>;
  // Sets map[key] = value in a spare node when there is one.
  template <class Map>
  static void Put(Map& map, std::vector<typename Map::node_type>& spare,
                  const typename Map::key_type& key, typename Map::mapped_type value);
  // Removes `key`, keeping its node; false when it was not there.
  template <class Map>
  static bool Take(Map& map, std::vector<typename Map::node_type>& spare,
                   const typename Map::key_type& key);
  template <class Map>
  static void TakeAll(Map& map, std::vector<typename Map::node_type>& spare);
  // Makes `count` spare nodes for `map`.
  template <class Map>
  static void MakeSpares(Map& map, std::vector<typename Map::node_type>& spare, std::size_t count);

  EntityMap entityListeners_;
  CreatureMap creatureListeners_;
  std::vector<EntityMap::node_type> spareEntityNodes_;
  std::vector<CreatureMap::node_type> spareCreatureNodes_;
  std::vector<ColliderMap::node_type> spareColliderNodes_;
};

}  // namespace hatch
