/*
 * Places text and inline icons in a box, or measures them unwrapped. Flatten turns the runs into a
 * list of items with their advances, BreakLines cuts that list into lines of item indices, and
 * LayoutText then walks the lines from top to bottom with y pointing up. Both entry points share
 * one pair of scratch lists per thread, so neither may run inside the other.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace hatch {
namespace {

// One character or one icon; sprite is negative for a character.
struct Item {
  char32_t codePoint = 0;
  int sprite = -1;
  TextStyle style;
  float advance = 0.f;
};

struct Line {
  std::size_t begin = 0, end = 0;  // items, trailing spaces excluded
  float width = 0.f, ascent = 0.f, descent = 0.f;
};

bool IsSpace(const Item& item) {
  return item.sprite < 0 && item.codePoint == U' ';
}
// Scripts written without spaces may break before any character.
bool BreaksBefore(const Item& item) {
  return item.sprite < 0 && item.codePoint >= 0x2E80;
}

void Flatten(const std::vector<TextRun>& runs, const GlyphMetrics& metrics,
             std::vector<Item>& items) {
  for (const TextRun& run : runs) {
    if (run.isSprite()) {
      // An icon is as wide as the font size around it.
      items.push_back({0, run.sprite, run.style, run.style.size});
      continue;
    }
    for (std::size_t pos = 0; pos < run.text.size();) {
      const char32_t cp = NextCodePoint(run.text, pos);
      // Dropped so that a carriage return with a line feed makes one break, not two.
      if (cp == U'\r') continue;
      const float advance = cp == U'\n' ? 0.f : metrics.Advance(cp, run.style.size, run.style.bold);
      items.push_back({cp, -1, run.style, advance});
    }
  }
}

void CloseLine(const std::vector<Item>& items, std::size_t begin, std::size_t end, float emptySize,
               const GlyphMetrics& metrics, std::vector<Line>& lines) {
  Line line{begin, end};
  while (line.end > line.begin && IsSpace(items[line.end - 1])) --line.end;
  for (std::size_t i = line.begin; i < line.end; ++i) {
    line.width += items[i].advance;
    line.ascent = std::max(line.ascent, metrics.Ascent(items[i].style.size));
    line.descent = std::max(line.descent, metrics.Descent(items[i].style.size));
  }
  // A line with no items left still takes up height, measured at the given size.
  if (line.end == line.begin) {
    line.ascent = metrics.Ascent(emptySize);
    line.descent = metrics.Descent(emptySize);
  }
  lines.push_back(line);
}

// Fills each line greedily. For "aa bb" with advances of 10 and a maxWidth of 40, the last b would
// reach 50, so the line closes after "aa " and the next one starts at the first b.
void BreakLines(const std::vector<Item>& items, const GlyphMetrics& metrics, float maxWidth,
                bool wrap, std::vector<Line>& lines) {
  std::size_t begin = 0;
  float width = 0.f;
  std::size_t lastBreak = 0;  // first item of the next line if we break at the last chance
  float lastSize = items.empty() ? 0.f : items.front().style.size;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    lastSize = item.style.size;
    if (item.sprite < 0 && item.codePoint == U'\n') {
      CloseLine(items, begin, i, item.style.size, metrics, lines);
      // The newline belongs to neither line.
      begin = lastBreak = i + 1;
      width = 0.f;
      continue;
    }
    // The last condition puts at least one item on every wrapped line, so an item wider than the
    // box overflows instead of looping.
    if (wrap && !IsSpace(item) && width + item.advance > maxWidth && i > begin) {
      // A word too long for a line of its own has no earlier break and is cut before this item.
      std::size_t next = lastBreak > begin ? lastBreak : i;
      if (BreaksBefore(item)) next = i;
      CloseLine(items, begin, next, item.style.size, metrics, lines);
      while (next < items.size() && IsSpace(items[next])) ++next;
      begin = lastBreak = next;
      width = 0.f;
      // Items between the break and this one move to the new line, so their advances count again.
      for (std::size_t j = begin; j < i; ++j) width += items[j].advance;
    }
    if (IsSpace(item)) lastBreak = i + 1;
    if (BreaksBefore(item) && i > begin) lastBreak = i;
    width += item.advance;
  }
  // The last line is closed even when empty, so text ending in a newline gets an extra line.
  CloseLine(items, begin, items.size(), lastSize, metrics, lines);
}

// The lists of a layout, kept per thread between calls: laying out again, however the text
// changed, allocates nothing once a text as long has been laid out.
struct Scratch {
  std::vector<Item> items;
  std::vector<Line> lines;
};
Scratch& ScratchLists() {
  thread_local Scratch scratch;
  scratch.items.clear();
  scratch.lines.clear();
  return scratch;
}

}  // namespace

void LayoutText(const std::vector<TextRun>& runs, const GlyphMetrics& metrics, const UiRect& box,
                TextAlignment alignment, bool wrap, std::vector<PlacedGlyph>& out) {
  out.clear();
  auto& [items, lines] = ScratchLists();
  Flatten(runs, metrics, items);
  if (items.empty()) return;
  // Room for a few more glyphs than asked: a counter that gains a digit now and then (a
  // level, a wallet) then grows its list once, not at every power of two.
  constexpr std::size_t kMinGlyphs = 16;
  if (out.capacity() < items.size()) out.reserve(std::max(items.size(), kMinGlyphs));
  BreakLines(items, metrics, box.size().x, wrap, lines);

  float height = 0.f;
  for (const Line& line : lines) height += line.ascent + line.descent;
  // An alignment value of 5 gives column 2 and row 1: right, middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // top, middle, bottom
  // For a box from 0 to 100 and text 40 high, the top edge is at 100, 70 or 40.
  float top = row == 0 ? box.max.y : row == 1 ? box.center().y + height * 0.5f : box.min.y + height;

  for (const Line& line : lines) {
    const float baseline = top - line.ascent;
    float x = column == 0   ? box.min.x
              : column == 1 ? box.center().x - line.width * 0.5f
                            : box.max.x - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      // Spaces move the pen but produce no glyph.
      if (!IsSpace(item))
        out.push_back({Vec2(x, baseline), item.codePoint, item.sprite, item.style});
      x += item.advance;
    }
    top -= line.ascent + line.descent;
  }
}

Vec2 MeasureText(const std::vector<TextRun>& runs, const GlyphMetrics& metrics) {
  auto& [items, lines] = ScratchLists();
  Flatten(runs, metrics, items);
  // Without wrapping the width limit is not looked at, so zero will do.
  BreakLines(items, metrics, 0.f, false, lines);
  Vec2 size(0.f);
  for (const Line& line : lines) {
    size.x = std::max(size.x, line.width);
    size.y += line.ascent + line.descent;
  }
  return size;
}

}  // namespace hatch
