/*
 * Builds the font atlas and reads the game's sprite atlas on the CPU, then checks glyph coverage,
 * text measurements and single pixels. Font tests call Build first and stop if it fails, because
 * lookups and measurements depend on it. Lookups return pointers, so comparing two of them tells
 * whether two characters or names share one entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/SpriteAtlas.h"
#include "platform/ui/Utf8.h"

namespace hatch {
namespace {

// The path is relative, so the tests must run from the directory that holds assets. A file that
// can't be opened yields an empty string, which the caller asserts against. Binary mode keeps the
// UTF-8 bytes as they are.
std::string TranslationTable() {
  std::ifstream file("assets/l10n/translation.csv", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(FontAtlas, CoversEveryCharacterOfTheTranslationTable) {
  const std::string table = TranslationTable();
  ASSERT_FALSE(table.empty());
  FontAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Build(table, error)) << error;
  int checked = 0;
  // NextCodePoint moves pos past the character it decodes, so the loop has no step of its own.
  for (std::size_t pos = 0; pos < table.size();) {
    const char32_t c = NextCodePoint(table, pos);
    // Line breaks and other control characters need no glyph.
    if (c < 0x20) continue;
    EXPECT_TRUE(atlas.Has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    ++checked;
  }
  // Guards against a table that decodes to almost nothing and would pass the loop without testing
  // much. Repeated characters are counted each time.
  EXPECT_GT(checked, 1000);
  // Japanese and Chinese come from the fallback font, with real bitmaps.
  const FontAtlas::Glyph* kanji = atlas.Find(U'界', false);
  ASSERT_NE(kanji, nullptr);
  EXPECT_GT(kanji->quadMax.x - kanji->quadMin.x, 0.3f);
  // A character without a glyph resolves to the entry for '?', so a different pointer shows that a
  // real one was found.
  EXPECT_NE(kanji, atlas.Find(U'?', false));
}

TEST(FontAtlas, MeasuresScaleWithSizeAndBoldIsWider) {
  FontAtlas atlas;
  std::string error;
  // No extra text is requested, yet the Latin letters measured below must still be there.
  ASSERT_TRUE(atlas.Build("", error)) << error;
  const Vec2 small = atlas.Measure("Level 12", 20), large = atlas.Measure("Level 12", 40);
  EXPECT_GT(small.x, 40.f);
  EXPECT_NEAR(large.x, small.x * 2, 1e-3f);
  EXPECT_NEAR(large.y, 40.f, 1e-3f);  // ascent + descent is one size
  EXPECT_GT(atlas.Measure("WW", 20).x, atlas.Measure("ll", 20).x);
  EXPECT_GT(atlas.Advance(U'W', 20, true), atlas.Advance(U'W', 20, false));
  // Two lines at size 20 stack to a height of 40.
  EXPECT_EQ(atlas.Measure("a\nb", 20).y, 40.f);
  // A character no font has draws as '?'.
  EXPECT_EQ(atlas.Find(U'\U0001F600', false), atlas.Find(U'?', false));
}

TEST(SpriteAtlas, IconsAreDrawnByName) {
  const SpriteAtlas& atlas = SpriteAtlas::Game();
  for (const char* name :
       {"coin",  "gem",    "star",      "circle",   "roundedBox", "stickBase", "stickKnob",
        "arrow", "gear",   "play",      "ad",       "lock",       "check",     "plus",
        "close", "needle", "timerRing", "field",    "desert",     "steppe",    "jungle",
        "swamp", "boss",   "creature",  "calendar", "trophy",     "magnet",    "heart"})
    EXPECT_NE(atlas.Find(name), nullptr) << name;
  EXPECT_EQ(atlas.Find("nothing"), nullptr);
  EXPECT_EQ(atlas.RichTextSprite(0), atlas.Find("coin"));
  EXPECT_EQ(atlas.RichTextSprite(1), atlas.Find("gem"));
  // Only indices 0 and 1 are mapped for rich text; the next one gives null instead of some other
  // sprite.
  EXPECT_EQ(atlas.RichTextSprite(2), nullptr);

  // Maps a position inside the sprite, from 0 to 1 on each axis, to atlas coordinates and then to
  // a texel. The result points at four bytes in the order red, green, blue, alpha, so index 3 is
  // the opacity.
  const auto pixel = [&](const SpriteAtlas::Sprite& s, Vec2 at) {
    const Vec2 uv = s.uvMin + (s.uvMax - s.uvMin) * at;
    const int x = static_cast<int>(uv.x * atlas.width()),
              y = static_cast<int>(uv.y * atlas.height());
    return &atlas.rgba()[(static_cast<std::size_t>(y) * atlas.width() + x) * 4];
  };
  const auto* coinMiddle = pixel(*atlas.Find("coin"), {0.5f, 0.3f});
  EXPECT_EQ(coinMiddle[3], 255);
  EXPECT_GT(coinMiddle[0], 200);  // gold: much red, little blue
  EXPECT_LT(coinMiddle[2], 150);
  EXPECT_EQ(pixel(*atlas.Find("coin"), {0.02f, 0.02f})[3], 0);  // outside the disc
  EXPECT_EQ(pixel(atlas.white(), {0.5f, 0.5f})[3], 255);
}

}  // namespace
}  // namespace hatch
