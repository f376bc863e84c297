#pragma once
#include <string>

#include "platform/scene/Enum.h"
#include "platform/ui/Graphic.h"

namespace hatch {

HATCH_ENUM_CLASS(ImageType, Simple, Filled)
HATCH_ENUM_CLASS(FillMethod, Horizontal, Radial360)

// A sprite stretched over its rectangle, whole or partly filled.
class Image final : public Graphic {
  HATCH_COMPONENT(Image, Graphic)

 public:
  // A name of the sprite atlas; empty draws a plain rectangle in the colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // 0..1; values outside draw as the nearest end.
  float fillAmount = 1.f;
};

}  // namespace hatch
