#pragma once
// `Insect`: a live morsel on or under an item; it runs from the player (spiders run at it) and is
// caught by any creature that touches it.
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/Food.h"
#include "world/InsectType.h"

namespace hatch {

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
  Ref<Item> item;  // the item it belongs to
  Vec3 position{0.f};
  bool canMove = false;
  bool isAnimating = false;
  bool isStop = false;
  Vec3 forwardVelocity{0.f};
  std::vector<float> legsAngle{12.f, 5.f, 5.f, 12.f};  // spider legs' swing, degrees
};

}  // namespace hatch
