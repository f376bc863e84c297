#pragma once
// The UI's icons, drawn procedurally into one RGBA atlas: money coin, gem, star, circle,
// rounded box, stick base and knob, arrow, and a plain white cell for untextured quads.
// Coloured icons keep their colours; white ones take the image's colour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class SpriteAtlas {
 public:
  struct Sprite {
    std::string name;
    Vec2 uvMin, uvMax;  // texture coordinates, v = 0 at the first row
  };

  // Built once, on first use.
  static const SpriteAtlas& Game();

  const Sprite* Find(std::string_view name) const;
  const Sprite& white() const { return sprites_.front(); }
  // The icon of a rich-text "<sprite=N>" tag: 0 money, 1 gems; null for other indices.
  const Sprite* RichTextSprite(int index) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // A new GL texture of the atlas (the caller deletes it); needs a current context.
  unsigned CreateTexture() const;

 private:
  SpriteAtlas();
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::vector<Sprite> sprites_;
};

}  // namespace hatch
