#pragma once
#include "platform/time/Behaviour.h"

namespace hatch {

// Keys "1" to "3" pick a zoom level as the settings will, and keep it for the next run.
class ZoomKeys : public Behaviour {
  HATCH_COMPONENT(ZoomKeys, Behaviour)

 public:
  void Update() override;
};

}  // namespace hatch
