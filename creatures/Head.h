#pragma once
// `Head`: the organ at the front of every body. It carries the sensor, the eyes, the jaws
// and the horn places; it turns toward the heading faster than the body, nods when eating,
// and supplies the bite and the horn thrust that join the character's attack sequence.
//
//   head->Eat();                               // two nods, jaws half open twice
//   head->Attack(sequence, target, duration);  // rear up, snap down, jaws shut on the hit
#include <string>
#include <vector>

#include "creatures/Detect.h"
#include "creatures/Horn.h"
#include "creatures/Jaw.h"
#include "creatures/Organ.h"

namespace hatch {

class Head : public Organ {
  HATCH_COMPONENT(Head, Organ)

 public:
  Ref<Transform> pivot;  // the moving part: nods, bites, thrusts
  Ref<Detect> detect;
  // Eye meshes: 0 the player's, 1 an enemy's, 2 the old style.
  std::vector<std::string> eyeTypes;
  std::vector<Ref<Transform>> eyes;  // each shows its mesh on its own renderer
  std::vector<Ref<Jaw>> jaws;
  std::vector<Ref<Transform>> hornPlaces;
  std::vector<Ref<Horn>> horns;
  Vec3 angles{0.f};     // world Euler angles written every frame; only y changes
  Vec3 eyeAngles{0.f};  // x and z of the first eye
  float angleVelocity = 0.f;

  void Awake() override;
  void Use(Character* owner) override;
  // After the body has turned this frame, so the eyes end exactly on the heading.
  void LateUpdate() override;
  void SetEyes();
  void LookForward();
  void AddHorns(const Horn& templ);
  void Eat();
  void EatWrong();
  void Jaws(float power, int count, float duration);
  void Attack(Sequence& sequence, Transform& target, float duration) override;
  void HornAttack(Sequence& sequence, Transform& target, float duration);
  Organ* Replace(const Organ& templ) override;

 private:
  // Puts the pivot back at rest, unless an attack runs (then false: skip the gesture).
  bool ResetForGesture();
  // Toward the target in the head's local space; zero when it is on top of the head.
  Vec3 LocalToward(const Transform& target) const;
};

}  // namespace hatch
