/*
 * Checks the way of a text from markup to placed glyphs. The parser turns a tagged string into
 * styled runs, a label does so from its own colour and size, the decoder reads code points from
 * UTF-8 bytes, and the layout puts the runs into a box. Shape() boils a list of runs down to one
 * string, so a test can compare texts and sprites first and styles afterwards. The layout tests
 * use metrics of fixed proportions, which makes the expected positions plain arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace hatch {
namespace {

const TextStyle kBase{Color{1, 1, 1, 1}, 40.f, false};
const Color kGreen{0, 1, 0, 1};

// "text|" per text run, "[N]" per sprite.
std::string Shape(const std::vector<TextRun>& runs) {
  std::string s;
  // The text goes in as the parser left it, so a tag it refused shows up literally in the shape.
  for (const TextRun& r : runs)
    s += r.isSprite() ? "[" + std::to_string(r.sprite) + "]" : r.text + "|";
  return s;
}

// A tag that is understood leaves no text behind and ends the run before it; one that is not stays
// as typed and splits nothing. "a<sprite=12>b" gives three runs, "x <unknown> y" just one.
TEST(RichText, TagsBecomeRunsAndUnknownTextStays) {
  struct Case {
    const char* text;
    const char* shape;
  } cases[] = {
      {"<sprite=0>1250", "[0]1250|"},
      {"<sprite=1>{0}", "[1]{0}|"},
      {"a<sprite=12>b", "a|[12]b|"},
      {"<b>bold</b> plain", "bold| plain|"},
      {"<color=#00FF00>up</color>", "up|"},
      {"x <unknown> y", "x <unknown> y|"},
      {"<sprite=-1><sprite=a><sprite>", "<sprite=-1><sprite=a><sprite>|"},
      {"<color=red>r</color>", "<color=red>r</color>|"},  // hex only
      {"</color></b>", "</color></b>|"},                  // nothing open
      {"1 < 2 > 0", "1 < 2 > 0|"},
      {"open <", "open <|"},
      {"", ""},
      {"line\nbreak", "line\nbreak|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(ParseRichText(c.text, kBase)), c.shape) << c.text;
}

// Parsing into a list that held other runs (sprites where text now is, more runs, longer
// texts, open tags) gives what a fresh parse gives: nothing of the old runs or tags is left.
TEST(RichText, ReusedListsHoldOnlyTheNewText) {
  const char* texts[] = {
      "<sprite=1>a<color=#00FF00>b<size=20>c",  // left open: the next parse starts plain
      "x<sprite=0>",
      "<b>long enough to be on the heap</b> and more",
      "<sprite=0>7",
      "",
      "<color=#FF0000>red",
  };
  // One list for the whole loop, so a parse meets the runs of the text before it.
  std::vector<TextRun> reused;
  for (const char* text : texts) {
    ParseRichText(text, kBase, reused);
    const std::vector<TextRun> expected = ParseRichText(text, kBase);
    // Must stop here on a mismatch: the loop below reads both lists with the same index.
    ASSERT_EQ(Shape(reused), Shape(expected)) << text;
    // The shape says nothing of styles, and a tag left open by the text before would show up
    // there.
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(reused[i].style, expected[i].style) << text << " run " << i;
  }
}

TEST(RichText, StylesNestAndUnclosedTagsRunToTheEnd) {
  // Closing a tag brings back the value from before it opened: d is green again after the inner
  // colour ends, and f is back at size 40 but still green.
  const auto runs = ParseRichText(
      "a<color=#00FF00>b<color=#FF000080>c</color>d<size=20><b>e</b></size>f</color>g<b>h", kBase);
  ASSERT_EQ(Shape(runs), "a|b|c|d|e|f|g|h|");
  EXPECT_EQ(runs[0].style, kBase);
  EXPECT_EQ(runs[1].style.color, kGreen);
  EXPECT_NEAR(runs[2].style.color.r, 1.f, 1e-6f);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(runs[2].style.color.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(runs[3].style.color, kGreen);
  EXPECT_EQ(runs[4].style, (TextStyle{kGreen, 20.f, true}));
  EXPECT_EQ(runs[5].style, (TextStyle{kGreen, 40.f, false}));
  EXPECT_EQ(runs[6].style, kBase);
  EXPECT_TRUE(runs[7].style.bold);
}

TEST(RichText, SpritesTakeTheStyleAroundThem) {
  const auto runs = ParseRichText("<size=60><sprite=1></size>5", kBase);
  ASSERT_EQ(Shape(runs), "[1]5|");
  // The size tag closes before the 5, so the sprite has 60 and the digit the base size.
  EXPECT_EQ(runs[0].style.size, 60.f);
  EXPECT_EQ(runs[1].style.size, 40.f);
}

TEST(Labels, RunsCarryTheLabelColourUnlessTagged) {
  Runtime rt;
  Label& label = *GameObject::Create("label")->AddComponent<Label>();
  label.color = {1, 0, 0, 1};
  label.fontSize = 50;
  label.text = "<sprite=0>12 <color=#00FF00>+3</color>";
  std::vector<TextRun> runs;
  label.Runs(runs);
  ASSERT_EQ(Shape(runs), "[0]12 |+3|");
  EXPECT_EQ(runs[0].style, (TextStyle{{1, 0, 0, 1}, 50.f, false}));
  EXPECT_EQ(runs[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[2].style.color, kGreen);

  label.SetAlpha(0.5f);  // a fade reaches the tagged text and the icon too
  label.Runs(runs);
  for (const TextRun& run : runs) EXPECT_EQ(run.style.color.a, 0.5f);

  // With markup off the tags are ordinary characters, and the whole string is one run.
  label.richText = false;
  label.Runs(runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, label.text);
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  // Sequences of one, two, three and four bytes, then FF, which can start none, and C3, whose
  // second byte is missing because the string ends.
  const std::string text = "a\xD0\xAF\xE3\x83\xAC\xF0\x9F\x98\x80\xFF\xC3";  // a Я レ 😀 bad bad
  std::vector<char32_t> out;
  // NextCodePoint() moves pos itself, also past a broken byte; without that this loop would not
  // end.
  for (std::size_t pos = 0; pos < text.size();) out.push_back(NextCodePoint(text, pos));
  EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0x42F, 0x30EC, 0x1F600, 0xFFFD, 0xFFFD}));
  // An overlong form of "/" (0x2F), which UTF-8 forbids: one byte would have been enough.
  const std::string overlong = "\xC0\xAF";
  std::size_t pos = 0;
  EXPECT_EQ(NextCodePoint(overlong, pos), 0xFFFDu);
  // Just the first byte is used up, so decoding goes on at the next one.
  EXPECT_EQ(pos, 1u);
}

// Every glyph half as wide as the size; lines 0.8 above and 0.2 below the baseline.
class HalfWidth : public GlyphMetrics {
 public:
  // The character and boldness do not count: at size 20 a glyph advances by 10.
  float Advance(char32_t, float size, bool) const override { return size * 0.5f; }
  float Ascent(float size) const override { return size * 0.8f; }
  float Descent(float size) const override { return size * 0.2f; }
};

// Lays the text out at size 20, so a line is 20 tall. y points up, and the first baseline in a box
// topped at 100 is 100 - 16 = 84.
std::vector<PlacedGlyph> Lay(const char* text, TextAlignment alignment, UiRect box,
                             bool wrap = true) {
  std::vector<PlacedGlyph> out;
  LayoutText(ParseRichText(text, {Color{}, 20.f, false}), HalfWidth(), box, alignment, wrap, out);
  return out;
}

TEST(TextLayout, AlignsLinesInTheBox) {
  const UiRect box{{0, 0}, {200, 100}};
  struct Case {
    TextAlignment alignment;
    Vec2 firstBaseline;
  } cases[] = {
      {TextAlignment::TopLeft, {0, 84}},       // 4 glyphs × 10 wide, ascent 16
      {TextAlignment::Center, {80, 44}},       // one 20-tall line centred: top at 60
      {TextAlignment::BottomRight, {160, 4}},  // bottom at 0, descent 4
  };
  for (const Case& c : cases) {
    const auto glyphs = Lay("abcd", c.alignment, box);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].baseline, c.firstBaseline) << static_cast<int>(c.alignment);
    // The fourth glyph starts three advances of 10 after the first.
    EXPECT_EQ(glyphs[3].baseline.x, c.firstBaseline.x + 30);
  }
}

TEST(TextLayout, WrapsAtSpacesOrInsideLongWordsAndBreaksOnNewlines) {
  const UiRect box{{0, 0}, {60, 100}};  // six glyphs a line
  auto glyphs = Lay("abc defg hi", TextAlignment::TopLeft, box);
  // Three, four and two letters: the spaces get no glyph. "abc defg" would be eight wide and "defg
  // hi" seven, so both spaces become line breaks.
  ASSERT_EQ(glyphs.size(), 9u);
  EXPECT_EQ(glyphs[3].codePoint, U'd');
  EXPECT_EQ(glyphs[3].baseline, Vec2(0, 64));  // second line
  EXPECT_EQ(glyphs[7].codePoint, U'h');
  EXPECT_EQ(glyphs[7].baseline, Vec2(0, 44));

  // A word of ten cannot fit on a line of six, so it is cut and its seventh letter opens the
  // second line.
  glyphs = Lay("abcdefghij", TextAlignment::TopLeft, box);
  EXPECT_EQ(glyphs[6].baseline, Vec2(0, 64));

  glyphs =
      Lay("\xE3\x83\xAC\xE3\x83\xAC\xE3\x83\xAC\xE3\x83\xAC\xE3\x83\xAC\xE3\x83\xAC\xE3\x83\xAC",
          TextAlignment::TopLeft, box);  // seven CJK glyphs, no spaces
  // Seven glyphs from 21 bytes: the layout counts characters, not bytes.
  ASSERT_EQ(glyphs.size(), 7u);
  EXPECT_EQ(glyphs[6].baseline, Vec2(0, 64));

  // A newline breaks the line even with wrapping off.
  glyphs = Lay("ab\ncd", TextAlignment::TopLeft, box, false);
  EXPECT_EQ(glyphs[2].baseline, Vec2(0, 64));
  glyphs = Lay("abcdefghij", TextAlignment::TopLeft, box, false);  // no wrapping
  // Nine advances of 10, well past the right edge at 60.
  EXPECT_EQ(glyphs[9].baseline, Vec2(90, 84));
}

// A layout after a longer one (more lines, more glyphs) keeps nothing of it.
TEST(TextLayout, EachLayoutStartsAfresh) {
  const UiRect box{{0, 0}, {60, 100}};
  const auto one = Lay("ab", TextAlignment::Center, box);
  // Lay() hands over a new output list on each call, so just something kept inside the layout
  // could reach the next result.
  Lay("abc defg hi\nsecond\nthird", TextAlignment::Center, box);
  EXPECT_EQ(Lay("ab", TextAlignment::Center, box).size(), one.size());
  EXPECT_EQ(Lay("ab", TextAlignment::Center, box)[0].baseline, one[0].baseline);
}

TEST(TextLayout, SpritesAreSquareAndMeasured) {
  const auto runs = ParseRichText("<sprite=0>12", {Color{}, 20.f, false});
  const auto size = MeasureText(runs, HalfWidth());
  // A sprite is as wide as the size, 20, and a digit half of that.
  EXPECT_EQ(size, Vec2(20 + 10 + 10, 20));
  std::vector<PlacedGlyph> glyphs;
  LayoutText(runs, HalfWidth(), {{0, 0}, {100, 20}}, TextAlignment::Left, true, glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].sprite, 0);
  EXPECT_EQ(glyphs[1].baseline.x, 20.f);
}

}  // namespace
}  // namespace hatch
