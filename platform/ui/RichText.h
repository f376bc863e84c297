#pragma once
// Rich-text labels: "<sprite=N>" puts icon N of the label sprites inline (0 money, 1 gems),
// "<color=#RRGGBB>" or "#RRGGBBAA" … "</color>", "<b>" … "</b>" and "<size=N>" … "</size>"
// style what they enclose and nest; a tag's alpha multiplies the base colour's. Anything
// else in angle brackets, and a closing tag with nothing open, stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

struct TextStyle {
  Color color;
  float size = 36.f;
  bool bold = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;  // UTF-8, line breaks included; empty for a sprite
  int sprite = -1;   // the icon index of a sprite run
  TextStyle style;
  bool isSprite() const { return sprite >= 0; }
};

// Adjacent text of one style forms one run.
//
// Replaces `out` with the runs, reusing its storage: parsing a changed text into the same list
// allocates nothing once the list has held as many runs, each as long (the tag stacks are
// kept per thread too). A counter that changes every frame costs no heap.
void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& out);
// The same into a new list.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

}  // namespace hatch
