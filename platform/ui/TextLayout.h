#pragma once
// Lays rich-text runs out in a rectangle: lines broken at '\n' and, when wrapping, at
// spaces or before any CJK character; each line aligned, the block placed vertically.
// Sprites are square, as wide as their run's text size is tall.
#include <vector>

#include "platform/scene/TypeInfo.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiLayout.h"

namespace hatch {

HATCH_ENUM_CLASS(TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
                 BottomRight)

// Font measures at a text size, in the same units as the size.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t codePoint, float size, bool bold) const = 0;
  virtual float Ascent(float size) const = 0;   // baseline to the top of the line
  virtual float Descent(float size) const = 0;  // baseline to the bottom, positive
};

struct PlacedGlyph {
  Vec2 baseline;  // the pen position of the glyph, in the rectangle's units
  char32_t codePoint = 0;
  int sprite = -1;  // a sprite run's icon instead of a glyph
  TextStyle style;
};

// Replaces `out` with the laid-out glyphs (spaces and line breaks are left out). Allocates
// only when `out`, or its own working lists, must grow.
void LayoutText(const std::vector<TextRun>& runs, const GlyphMetrics& metrics, const UiRect& box,
                TextAlignment alignment, bool wrap, std::vector<PlacedGlyph>& out);
// The width and height the runs take on one line each between breaks, unwrapped.
Vec2 MeasureText(const std::vector<TextRun>& runs, const GlyphMetrics& metrics);

}  // namespace hatch
