/*
 * Registers the image's own fields by name, with the sprite field marked as naming a sprite asset.
 */
#include "platform/ui/Image.h"

namespace hatch {

HATCH_REGISTER(Image, [](auto& f) {
  f("sprite", &Image::sprite, AssetName::Sprite);
  f("type", &Image::type);
  f("fillMethod", &Image::fillMethod);
  f("fillOrigin", &Image::fillOrigin);
  f("fillClockwise", &Image::fillClockwise);
  f("fillAmount", &Image::fillAmount);
})

}  // namespace hatch
