#pragma once
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"

namespace hatch {

// Drives its object over the ground with the touch stick, as the player will: stick x is
// world X, stick y world Z, the deflection the throttle. The view target is kept where the
// marker will be `leadTime` seconds on, so the camera looks ahead of it.
class StickSteering : public Behaviour {
  HATCH_COMPONENT(StickSteering, Behaviour)

 public:
  float speed = 6.f;  // units per second at full deflection
  float leadTime = 0.3f;
  // The camera's distance factor: a grown creature's, so the box stays in sight.
  float cameraFactor = 1.6f;
  Ref<Transform> viewTarget;
  Ref<Transform> model;  // turned to face the way it goes

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};

}  // namespace hatch
