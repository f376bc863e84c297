/*
 * Turns the label's text into runs, through the tag parser or as a single run in the base style;
 * empty plain text gives none.
 */
#include "platform/ui/Label.h"

namespace hatch {

void Label::Runs(std::vector<TextRun>& out) const {
  if (richText) return ParseRichText(text, baseStyle(), out);
  out.resize(text.empty() ? 0 : 1);
  if (out.empty()) return;
  out[0].text.assign(text);
  // A reused element may still hold an icon index.
  out[0].sprite = -1;
  out[0].style = baseStyle();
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
