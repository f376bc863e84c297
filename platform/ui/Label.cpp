#include "platform/ui/Label.h"

namespace hatch {

std::vector<TextRun> Label::Runs() const {
  if (richText) return ParseRichText(text, baseStyle());
  if (text.empty()) return {};
  return {TextRun{text, -1, baseStyle()}};
}

HATCH_REGISTER(Label, [](auto& f) {
  f("text", &Label::text);
  f("fontSize", &Label::fontSize);
  f("bold", &Label::bold);
  f("alignment", &Label::alignment);
  f("richText", &Label::richText);
  f("wrap", &Label::wrap);
})

}  // namespace hatch
