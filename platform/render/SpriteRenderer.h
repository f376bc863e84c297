#pragma once
#include <string>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

// A flat picture in the 3D scene (badge backings, bar layers).
class SpriteRenderer : public Component {
  HATCH_COMPONENT(SpriteRenderer, Component)

 public:
  std::string sprite;  // name in the sprite atlas; empty draws a plain rectangle
  Color color{1.f};
  Vec2 size{1.f, 1.f};      // world units, times the transform's scale
  Vec2 pivot{0.5f, 0.5f};   // the point of the rectangle at the transform, 0..1
  int sortingOrder = 0;     // higher draws on top
  bool faceCamera = false;  // turned to the camera; otherwise in the transform's XY plane

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hatch
