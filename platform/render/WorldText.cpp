#include "platform/render/WorldText.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RichText.h"

namespace hatch {

HATCH_REGISTER(WorldText, [](auto& f) {
  f("text", &WorldText::text);
  f("color", &WorldText::color);
  f("size", &WorldText::size);
  f("faceCamera", &WorldText::faceCamera);
})

const std::vector<PlacedGlyph>& WorldText::Glyphs(const GlyphMetrics& font) const {
  const Color rgb{color.r, color.g, color.b, 1.f};
  if (layout_.font == &font && layout_.size == size && layout_.rgb == rgb && layout_.text == text)
    return layout_.glyphs;
  layout_.font = &font;
  layout_.text = text;
  layout_.size = size;
  layout_.rgb = rgb;
  // Every text parses into one list, so a changed "+N" allocates nothing once warm.
  thread_local std::vector<TextRun> runs;
  ParseRichText(text, {rgb, size, false}, runs);
  // An empty box at the centre: every line is centred on it, the block too.
  LayoutText(runs, font, UiRect{}, TextAlignment::Center, false, layout_.glyphs);
  return layout_.glyphs;
}

WorldText::WorldText() {
  layout_.glyphs.reserve(kGlyphRoom);
}

void WorldText::OnEnable() {
  JoinRenderList(&RenderRegistry::texts, this);
}

void WorldText::OnDisable() {
  LeaveRenderList(&RenderRegistry::texts, this);
}

}  // namespace hatch
