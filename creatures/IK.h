#pragma once
// `IK`: a closed-form solver that poses a chain of joints so its end reaches `end`, bending
// in the plane of the knee `hint`. The IK transform (the hip) looks at the end; each joint
// pitches about its local x by the law of cosines; a target out of reach straightens the
// chain toward it. Lengths are measured at authoring scale and grow with the world scale.
//
//   ik->end = footTarget; ik->hint = knee->position(); ik->forward = legForward;
//   ik->Solve();  // the owning leg calls this after its step, every frame
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Leg;

class IK : public Component {
  HATCH_COMPONENT(IK, Component)

 public:
  int count = 2;                       // bones
  Vec3 hint{0.f};                      // world knee hint
  Vec3 end{0.f};                       // world point to reach
  Vec3 forward{0.f, 0.f, 1.f};         // world facing of the foot
  std::vector<Ref<Transform>> joints;  // count + 1, from the chain root to the foot
  std::vector<float> lengths;          // count, at authoring scale
  float baseLength = 0.f;
  float length = 0.f;
  std::vector<Vec3> targets;
  std::vector<float> weights;  // count: per-joint blend between the end and the hint
  float baseScale = 1.f;
  float scale = 1.f;
  Vec3 position{0.f};
  Vec3 normal{0.f};

  // Whether the authored chain is whole: joints, lengths and weights of the right sizes.
  bool IsComplete() const;
  // Measures `lengths` and `baseLength` from the joints as they are now (an authoring step).
  void UpdateLengths();
  void Solve();

  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<Leg> leg_;  // the limb that writes end and hint, stepped before the solve
};

}  // namespace hatch
