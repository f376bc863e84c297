#pragma once
// The UI's icons, drawn procedurally into one RGBA atlas: money coin, gem, star, circle,
// rounded box, stick base and knob, arrow, and a plain white cell for untextured quads.
// Coloured icons keep their colours; white ones take the image's colour.
//
// Icons are recipes of plain data (shapes and colours), so the painted pixels are kept in the
// cache folder (see CacheFiles) under a key of the recipes, the cell size and the painter's
// version; a start with a good cache file loads the pixels instead of painting them.
//
//   const SpriteAtlas& atlas = SpriteAtlas::Game();  // after CacheFiles::SetFolder
//   const SpriteAtlas::Sprite* coin = atlas.Find("coin");
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class SpriteAtlas {
 public:
  static constexpr const char* kCacheName = "sprite-atlas";
  static constexpr int kCellPixels = 128;  // the side of every icon
  // Blank cells at the end, named PictureCell(i), for pictures painted at run time.
  static constexpr int kPictureCells = 40;
  static std::string PictureCell(int i) { return "picture" + std::to_string(i); }

  // One shape of an icon, in cell units (-1..1 across the cell, y up), moved by `offset`.
  struct Layer {
    enum class Shape : std::uint8_t {
      Circle,   // radius size.x
      Ring,     // radius size.x, half thickness `radius`
      Box,      // half extents `size`, corner `radius`
      Polygon,  // `points`, simple, even-odd
    };
    Shape shape = Shape::Circle;
    Vec2 offset{0.f};
    Vec2 size{0.f};
    float radius = 0.f;
    std::vector<Vec2> points;
    Color color{1, 1, 1, 1};
  };
  struct Icon {
    std::string name;
    std::vector<Layer> layers;  // painted in order
  };
  struct Sprite {
    std::string name;
    Vec2 uvMin, uvMax;  // texture coordinates, v = 0 at the first row
  };

  // The game's icons, built once, on first use.
  static const SpriteAtlas& Game();
  static std::vector<Icon> GameIcons();

  // Loads the pixels from the cache when its file matches `icons`, else paints and stores
  // them. The first icon is the plain cell that white() returns.
  explicit SpriteAtlas(const std::vector<Icon>& icons);

  const Sprite* Find(std::string_view name) const;
  const Sprite& white() const { return sprites_.front(); }
  // The icon of a rich-text "<sprite=N>" tag: 0 money, 1 gems; null for other indices.
  const Sprite* RichTextSprite(int index) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // True when the pixels came from the cache rather than the painter.
  bool fromCache() const { return fromCache_; }
  // A new GL texture of the atlas (the caller deletes it); needs a current context.
  unsigned CreateTexture() const;

 private:
  void Paint(const std::vector<Icon>& icons);
  bool Decode(std::span<const std::uint8_t> bytes);

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::vector<Sprite> sprites_;
  bool fromCache_ = false;
};

}  // namespace hatch
