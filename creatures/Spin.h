#pragma once
// `Spin`: turns its object through a pre-computed table of local rotations, one entry per
// 60 Hz frame, from a random starting frame.
//
//   {"type": "Spin", "fields": {"frames": 120, "rotations": [[0, 0, 0], [0, 3, 0], ...]}}
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Spin : public Component {
  HATCH_COMPONENT(Spin, Component)

 public:
  float duration = 2.f;  // how the table was prepared; not read while playing
  int frames = 1;
  int shift = 0;  // random frame offset
  std::vector<Quat> rotations;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace hatch
