#pragma once
// A text label in the 3D scene (level numbers, floating deltas), centred on its transform.
// The text takes the rich-text tags UI labels take ("<sprite=0>" money, "<sprite=1>" gems,
// colour, bold and size), parsed by the same parser; sizes are world units.
//
//   label->text = "<sprite=0>+15";  // the coin icon, then "+15", one line at `size`
//   for (const PlacedGlyph& g : label->Glyphs(font)) ...  // what a renderer draws
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextLayout.h"

namespace hatch {

class WorldText : public Component {
  HATCH_COMPONENT(WorldText, Component)

 public:
  std::string text;
  Color color{1.f};
  float size = 1.f;        // height of a line in world units, times the transform's scale
  bool faceCamera = true;  // turned to the camera; otherwise in the transform's XY plane

  // The glyphs and icons, laid out in world units (before the transform's scale) with the
  // block centred on the transform, x right and y up. Their colours carry `color`'s rgb and
  // the tags' alpha, without `color.a`: a renderer multiplies it in, so a fading label
  // keeps its layout. Laid out again only when the text, size, rgb or font changes.
  const std::vector<PlacedGlyph>& Glyphs(const GlyphMetrics& font) const;

  WorldText();
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Glyphs a label has room for from the start, so neither its first wake nor its first draw
  // allocates (a pooled copy is made ahead; its label may wake only in play).
  static constexpr std::size_t kGlyphRoom = 16;
  struct Layout {
    const GlyphMetrics* font = nullptr;
    std::string text;
    float size = 0.f;
    Color rgb{0.f};
    std::vector<PlacedGlyph> glyphs;
  };
  mutable Layout layout_;
};

}  // namespace hatch
