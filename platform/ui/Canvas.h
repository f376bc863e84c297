#pragma once
// A screen-space UI surface. Its units are those of a portrait reference screen: the
// scale factor maps them to pixels, matching the screen's width, height or a blend.
// The component's enabled flag shows and hides everything under it.
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

class Scene;

class Canvas final : public Component {
  HATCH_COMPONENT(Canvas, Component)

 public:
  Vec2 referenceResolution{1080.f, 1920.f};
  // 0 scales with the screen's width, 1 with its height; between blends the two.
  float matchWidthOrHeight = 0.f;
  // Higher orders draw on top and are hit first; on equal orders the canvas enabled
  // last is on top.
  int sortingOrder = 0;

  // For the current screen (the loop's input state).
  float scaleFactor() const;
  float ScaleFactorFor(Vec2 screenPixels) const;

  // The enabled canvases of a scene, bottom first.
  static void InDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  unsigned enableSerial_ = 0;
};

}  // namespace hatch
