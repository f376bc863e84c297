#pragma once
// Base of what a canvas draws (images, labels): a colour and whether taps can hit it.
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

class Graphic : public Component {
  HATCH_COMPONENT(Graphic, Component)

 public:
  Color color;
  // Whether the canvas's input receiver can hit it (alpha does not matter).
  bool raycastTarget = true;
  // Multiplied into the colour when drawn; the press feedback of a control sets it.
  Color tint;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Color drawColor() const;

 protected:
  Graphic() = default;
};

}  // namespace hatch
