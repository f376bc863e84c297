#pragma once
#include <string>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

// A text label in the 3D scene (level numbers, floating deltas), centred on its transform.
class WorldText : public Component {
  HATCH_COMPONENT(WorldText, Component)

 public:
  std::string text;
  Color color{1.f};
  float size = 1.f;        // height of a line in world units, times the transform's scale
  bool faceCamera = true;  // turned to the camera; otherwise in the transform's XY plane

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hatch
