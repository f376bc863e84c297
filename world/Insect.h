#pragma once
// `Insect`: a live morsel that belongs to an item. One in plain view waits until the player
// comes within `detectDistance` of it (less the player's body size) and then runs: worms and
// bugs away from the player, spiders at it, stopping while the player is far (beyond one and a
// half times the reach) and running again when it comes back within reach. One hidden under an
// item that `hasInsects` cannot be caught (its collider is off) until the item breaks; then it
// jumps out ahead of the player and runs. Any creature whose body touches it catches it: the
// insect stops and its food flies into that creature's mouth. Worms stretch as they run, bugs
// and spiders swing their legs, odd legs half a swing behind even ones.
//
// Author it as a direct child of its item's root, with its visible body under its food, so the
// whole insect is what flies into the mouth:
//
//   {"template": "@world/insects/larva", "position": [0.2, 0, 0.1],
//    "overrides": {":Insect": {"item": "#:Item"}}}  // or leave `item` out: the Item above it
//
// Its checks run on game time: the player is looked for every 0.5 s, and a running insect
// re-reads the player's distance every 0.5 s.
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/Food.h"
#include "world/InsectType.h"

namespace hatch {

class Character;
class Entity;
class Item;

class Insect : public Behaviour {
  HATCH_COMPONENT(Insect, Behaviour)

 public:
  Ref<Food> food;      // eaten when caught
  Ref<Collider> coll;  // catch volume
  std::vector<Ref<Transform>> legs;
  InsectType type = InsectType::Worm;
  float speed = 1.f;  // units per second; also speeds up the animation
  float detectDistance = 5.f;
  Ref<Item> item;  // the item it belongs to; the Item above it when not authored
  Vec3 position{0.f};
  bool canMove = false;
  bool isAnimating = false;
  bool isStop = false;
  Vec3 forwardVelocity{0.f};
  std::vector<float> legsAngle{12.f, 5.f, 5.f, 12.f};  // spider legs' swing, degrees

  // Starts running once the player is within reach.
  void CheckPlayer();
  // Its item broke: out from under it, then running.
  void OnItemKill(Entity* broken);
  void Move();
  // Stops or restarts the run by the player's distance, with a dead band between the two.
  void CheckDistance();
  void StartAnimation();
  void StopAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // How far the player's body is: centre distance less the body's size.
  float PlayerDistance(const Character& player) const;
};

}  // namespace hatch
