#pragma once
// `Wave`: replays a pre-computed table of local rotations on a few transforms, stepped by
// the global 60 Hz frame counter: one modulo and one table read per transform per frame.
// Each segment reads the cycle at its own offset, so a tail ripples from root to tip; each
// object starts at a random phase.
//
//   wave->Activate(0.25f);  // blends in over 0.25 s, then the table takes over
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Wave : public Component {
  HATCH_COMPONENT(Wave, Component)

 public:
  std::vector<Ref<Transform>> segments;
  int frames = 1;               // cycle length in 60 Hz frames
  std::vector<Quat> rotations;  // one per frame of the cycle
  std::vector<int> shifts;      // per-segment frame offset
  // How the tables were prepared (tools/creature-templates bakes them); not read while
  // playing. `curve` is the sway over one cycle as Hermite keys: x the time in the cycle
  // (0 to 1), y the weight of `rotation`'s yaw at that time, z the slope there. Frame i
  // turns a joint by `rotation`'s pitch and roll and by its yaw × curve(i / frames).
  Quat rotation = kIdentity;
  float duration = 2.f;
  float shift = 0.1f;
  float factor = 0.9f;
  std::vector<Vec3> curve;

  void Activate(float time);
  void Awake() override;
  void LateUpdate() override;

 private:
  const Quat* Sample(int frame, std::size_t segment) const;
};

}  // namespace hatch
