#pragma once
// `Tutorial`: the first-run guide in the world. A marker, with an arrow bobbing and spinning
// above it, stands at each of `positions` in turn; walking the player's creature into it
// passes the step, and the next marker pops up after `delays[step]` seconds of game time.
// The step reached is stored under the object's own name (rename it and every player sees
// the tutorial again), so the tutorial runs once: complete, it hides on its first frame.
// Nothing calls it: it starts with its object and reacts to its trigger volume.
//
//   // "world/tutorial": Tutorial{arrow: "#Tutorial/Arrow", coll: "#Tutorial:SphereCollider",
//   //                            positions: ["#Step0", "#Step1", "#Step2"], delays: [0, 1, 1]}
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Collider;

class Tutorial : public Behaviour {
  HATCH_COMPONENT(Tutorial, Behaviour)

 public:
  Ref<Transform> arrow;                   // above the marker
  Ref<Collider> coll;                     // the marker's trigger volume
  std::vector<Ref<Transform>> positions;  // where each step's marker stands
  std::vector<float> delays;              // seconds before step i shows, for i ≥ 1

  // The stored step: the next marker to walk into.
  int index() const;
  bool isComplete() const;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Hide();
  void ShowStep();
  void Passed();
};

}  // namespace hatch
