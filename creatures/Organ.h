#pragma once
// `Organ`: one body part of a creature (head, chest, limb, tail, horn), assembled at run
// time from its template. Each kind may add its own motion to an attack and may swap
// itself for another template of its kind; a kind that cannot logs why and stays.
//
//   organ->Use(character);                        // wired to its owner
//   organ->Attack(sequence, target, duration);    // its part of the lunge-and-bite
//   Organ* fresh = organ->Replace(newTemplate);   // null when the kind has no swap
#include <vector>

#include "creatures/OrganType.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

namespace hatch {

class Character;

class Organ : public Component {
  HATCH_COMPONENT(Organ, Component)

 public:
  std::vector<Ref<MeshRenderer>> models;  // authored
  Ref<Transform> hit;                     // authored: where bites and hit effects happen
  OrganType type = OrganType::Chest;      // authored
  Ref<Character> character;
  MaterialPropertyBlock glow;
  Tween glowing;
  // Made by TakeOrgan under its template's name, so the pool can hand it out again; the
  // organs a body was authored with carry names no template asks for.
  bool pooled = false;

  void Awake() override;
  virtual void Use(Character* owner);
  // Adds this organ's own motion to the attack `sequence` (duration in seconds).
  virtual void Attack(Sequence& sequence, Transform& target, float duration);
  // A pooled organ of `templ` put in this one's place, or null when this kind has no swap.
  virtual Organ* Replace(const Organ& templ);

  // Punch and glow that mark a freshly grown organ.
  void Evolve();
  // Pulses "_Glow" 0 → 1 → 0; `loops` half-pulses over `duration`.
  void Glow(int loops, float duration);
};

// An organ of `templ` under `parent`, from the pool (or a fresh copy when the scene has none).
Organ* TakeOrgan(const Organ& templ, Transform* parent);
// Parks an organ that left its body; one the pool could never hand out again (an authored
// organ, or any when the scene has no pool) is destroyed instead, so the pool stays bounded.
void ParkOrgan(Organ& organ);

}  // namespace hatch
