#pragma once
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

// The scene's directional light: it shines along its transform's forward. Shadows can be
// switched at run time (the settings screen does).
class Light : public Component {
  HATCH_COMPONENT(Light, Component)

 public:
  Color color{1.f};
  float intensity = 1.f;
  bool shadows = true;
  float shadowStrength = 0.6f;  // 0 = no darkening, 1 = black

  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hatch
