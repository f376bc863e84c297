#include <gtest/gtest.h>

#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

// Every character half as wide as the line is tall; counts what it measures.
class HalfWidth : public GlyphMetrics {
 public:
  mutable int advances = 0;
  float Advance(char32_t, float size, bool) const override {
    ++advances;
    return size * 0.5f;
  }
  float Ascent(float size) const override { return size * 0.8f; }
  float Descent(float size) const override { return size * 0.2f; }
};

class WorldTexts : public ::testing::Test {
 protected:
  Runtime rt;
  HalfWidth font;
  WorldText& label = *GameObject::Create("label")->AddComponent<WorldText>();
};

TEST_F(WorldTexts, ASpriteTagBecomesAnIconBeforeTheGlyphsOfOneCentredLine) {
  label.text = "<sprite=0>+15";
  label.size = 2.f;
  label.color = {0.2f, 0.8f, 0.3f, 0.5f};
  const auto& glyphs = label.Glyphs(font);
  ASSERT_EQ(glyphs.size(), 4u);
  // A square icon as wide as the line is tall, then three glyphs of 1: 5 wide in all.
  EXPECT_EQ(glyphs[0].sprite, 0);
  EXPECT_FLOAT_EQ(glyphs[0].style.size, 2.f);
  const char32_t text[] = {U'+', U'1', U'5'};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(glyphs[i + 1].sprite, -1);
    EXPECT_EQ(glyphs[i + 1].codePoint, text[i]);
    EXPECT_FLOAT_EQ(glyphs[i + 1].baseline.x, -2.5f + 2.f + i * 1.f);
  }
  EXPECT_FLOAT_EQ(glyphs[0].baseline.x, -2.5f);
  // The line box (ascent 1.6, descent 0.4) is centred on the transform.
  for (const PlacedGlyph& g : glyphs) EXPECT_FLOAT_EQ(g.baseline.y, 1.f - 1.6f);
  // The rgb is the label's; its alpha is left to the renderer.
  EXPECT_EQ(glyphs[1].style.color, (Color{0.2f, 0.8f, 0.3f, 1.f}));
}

TEST_F(WorldTexts, TagsStyleAsInUiLabelsAndUnknownTagsStayText) {
  label.text = "<sprite=1><color=#FF000080>a</color><b>b</b><x>";
  const auto& glyphs = label.Glyphs(font);
  ASSERT_EQ(glyphs.size(), 6u);  // gem, a, b, and the three characters of "<x>"
  EXPECT_EQ(glyphs[0].sprite, 1);
  EXPECT_EQ(glyphs[1].style.color, (Color{1.f, 0.f, 0.f, 128.f / 255.f}));
  EXPECT_TRUE(glyphs[2].style.bold);
  EXPECT_EQ(glyphs[3].codePoint, U'<');
}

TEST_F(WorldTexts, AFadeKeepsTheLayoutAndATextChangeRedoesIt) {
  label.text = "<sprite=0>+15";
  label.Glyphs(font);
  const int measured = font.advances;
  label.color.a = 0.1f;
  EXPECT_EQ(label.Glyphs(font).size(), 4u);
  EXPECT_EQ(font.advances, measured);
  label.text = "<sprite=0>+150";
  EXPECT_EQ(label.Glyphs(font).size(), 5u);
  label.color.r = 0.f;
  EXPECT_EQ(label.Glyphs(font)[1].style.color.r, 0.f);
  label.size = 3.f;
  EXPECT_FLOAT_EQ(label.Glyphs(font)[0].style.size, 3.f);
  label.text.clear();
  EXPECT_TRUE(label.Glyphs(font).empty());
}

}  // namespace
}  // namespace hatch
