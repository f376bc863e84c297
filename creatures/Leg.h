#pragma once
// `Leg`: a limb (leg or arm) hung from a chest. It plants its foot and decides every frame
// when to step: when the planted foot has fallen too far behind its anchor under the body,
// sooner while running and while the opposite foot stands. A step swings the foot forward
// and lands it on the ground found below. Its joints are posed by `ik`; it kicks along a
// curve when it is the attacking organ. Arms step only with `armCanStep`.
//
//   chest->AddLegs(*legTemplate);  // the chest hangs a mirrored pair
//   leg->SetStepShift(0.4f);       // anchor moved forward by 0.4 chain lengths
#include "creatures/IK.h"
#include "creatures/Segment.h"

namespace hatch {

class Leg : public Segment {
  HATCH_COMPONENT(Leg, Segment)

 public:
  Ref<Segment> segment;  // the chest it hangs from
  Ref<IK> ik;
  Ref<Transform> hint;    // knee hint
  Ref<Transform> anchor;  // rest point of the foot; its height sets how high the foot lifts
  Ref<Transform> foot;    // moved by steps and kicks
  Ref<Leg> opposite;
  float step = 0.5f;  // stride factor
  float stepShift = 0.f;
  float segmentShift = 0.5f;  // how far a step leans the chest
  float footHeight = 0.2f;
  float footForward = 0.f;  // sideways turn of the foot's facing
  bool isMirrored = false;
  bool isMirrorFoot = false;
  bool isMirrorLeg = false;
  bool armCanStep = false;
  bool isLanded = true;
  bool isAttacking = false;
  Vec3 footTarget{0.f};

  // Legs step; arms only with armCanStep.
  bool Steps() const;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Use(Character* owner) override;
  void Step();
  void Attack(Sequence& sequence, Transform& target, float duration) override;
  void Mirror();
  void SetStepShift(float shift);
  Organ* Replace(const Organ& templ) override;

 protected:
  void FrameUpdate() override;
};

}  // namespace hatch
