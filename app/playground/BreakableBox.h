#pragma once
#include "hud/Progress.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Behaviour.h"

namespace hatch {

// A crate that clicks and taps break: each press on it takes `damage` health, shown on its
// bar; at zero it bursts and stands again `respawnTime` seconds later.
class BreakableBox : public Behaviour {
  HATCH_COMPONENT(BreakableBox, Behaviour)

 public:
  int healthMax = 5;
  int damage = 1;
  float respawnTime = 1.f;
  int burstCount = 40;
  Ref<GameObject> model;  // drawn, and hit, while the box stands
  Ref<Collider> collider;
  Ref<Progress> bar;
  Ref<ParticleSystem> burst;

  void Start() override;
  void Update() override;

 private:
  bool Pointed() const;
  void Hit();
  void Break();
  void Restore();

  int health_ = 0;
};

}  // namespace hatch
