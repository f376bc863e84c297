#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace hatch {

// Text drawn in its rectangle, in the label's colour and size unless rich-text tags say
// otherwise.
class Label final : public Graphic {
  HATCH_COMPONENT(Label, Graphic)

 public:
  std::string text;
  float fontSize = 36.f;  // canvas units
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;  // off: tags show as typed
  bool wrap = true;

  TextStyle baseStyle() const { return {color, fontSize, bold}; }
  // Replaces `out` with the runs to draw, reusing its storage (see ParseRichText).
  void Runs(std::vector<TextRun>& out) const;
};

}  // namespace hatch
