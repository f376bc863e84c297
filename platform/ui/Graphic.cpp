/*
 * Multiplies colour and tint channel by channel, and registers the colour and hit flag by name.
 */
#include "platform/ui/Graphic.h"

namespace hatch {

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

HATCH_REGISTER(Graphic, [](auto& f) {
  f("color", &Graphic::color);
  f("raycastTarget", &Graphic::raycastTarget);
})

}  // namespace hatch
