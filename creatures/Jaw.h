#pragma once
// `Jaw`: a hinged part of a head that opens toward its authored `open` rotation and shuts.
//
//   jaw->Open(1.f, 1, 0.4f);  // wide open once, closed again after 0.4 s
#include "platform/scene/Component.h"

namespace hatch {

class Jaw : public Component {
  HATCH_COMPONENT(Jaw, Component)

 public:
  Quat open = kIdentity;   // authored: the fully open local rotation
  Ref<Transform> pivot;    // its own transform
  Quat close = kIdentity;  // the local rotation it was made with

  void Awake() override;
  // Opens by `power` (0 shut, 1 fully) and shuts again, `count` times within `duration`.
  void Open(float power, int count, float duration);
};

}  // namespace hatch
