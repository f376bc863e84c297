#include <gtest/gtest.h>

#include "platform/desktop/EffectBatcher.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

// Every character advances one line height; the baseline sits 0.2 above the line's bottom.
class Square : public GlyphMetrics {
 public:
  float Advance(char32_t, float size, bool) const override { return size; }
  float Ascent(float size) const override { return size * 0.8f; }
  float Descent(float size) const override { return size * 0.2f; }
};

class Effects : public ::testing::Test {
 protected:
  Runtime rt;
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  Camera& camera = *GameObject::Create("cam")->AddComponent<Camera>();
  EffectBatcher batcher;
  Square font;

  Effects() {
    // Every glyph is a square of its text size on the baseline; icon N sits at uv x = N.
    batcher.font = &font;
    batcher.findGlyph = [](char32_t, bool, AtlasQuad& q) {
      q.size = Vec2(1.f);
      return true;
    };
    batcher.findIcon = [](int index, AtlasQuad& q) {
      if (index > 1) return false;
      q.uvMin = q.uvMax = Vec2(static_cast<float>(index), 0.f);
      return true;
    };
  }
  // A level badge: a backing sprite and a label, `distance` ahead of the camera.
  void Badge(float distance, const char* text) {
    GameObject& badge = *GameObject::Create("badge");
    badge.transform().SetPosition({0.f, 0.f, distance});
    badge.AddComponent<SpriteRenderer>()->color = {0.f, 0.f, 0.f, 1.f};
    badge.AddComponent<WorldText>()->text = text;
  }
  void Build() { batcher.Build(registry, camera, Time::time()); }
};

TEST_F(Effects, BadgesDrawAsOneSpriteRunAndOneTextRun) {
  Badge(5.f, "12");
  Badge(9.f, "3");
  Badge(7.f, "");
  Build();
  ASSERT_EQ(batcher.runs().size(), 2u);
  EXPECT_EQ(batcher.runs()[0].texture, EffectTexture::Dot);
  EXPECT_EQ(batcher.runs()[0].count, 3 * 6);
  EXPECT_EQ(batcher.runs()[1].texture, EffectTexture::Font);
  EXPECT_EQ(batcher.runs()[1].count, 3 * 6);  // three glyphs; the empty label has none
  // Far sprites first.
  EXPECT_FLOAT_EQ(batcher.vertices()[0].position.z, 9.f);
  EXPECT_FLOAT_EQ(batcher.vertices()[12].position.z, 5.f);
  // A two-glyph label is centred on its transform.
  const auto& v = batcher.vertices();
  const int first = batcher.runs()[1].first + 6;  // the near label follows the far one
  EXPECT_FLOAT_EQ(v[first].position.x, -1.f);
  EXPECT_FLOAT_EQ(v[first + 6 + 1].position.x, 1.f);
}

TEST_F(Effects, SpriteTagsDrawTheirIconsInlineAtTheTextsHeight) {
  GameObject& above = *GameObject::Create("delta");
  above.transform().SetPosition({0.f, 0.f, 5.f});
  WorldText& label = *above.AddComponent<WorldText>();
  label.text = "<sprite=0>+1<sprite=1><sprite=7>";
  label.size = 2.f;
  label.color = {0.f, 1.f, 0.f, 0.5f};
  Build();
  // Icon, glyphs, icon: the unknown icon 7 is left out but keeps its room.
  const auto& runs = batcher.runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].texture, EffectTexture::Sprites);
  EXPECT_EQ(runs[0].count, 6);
  EXPECT_EQ(runs[1].texture, EffectTexture::Font);
  EXPECT_EQ(runs[1].count, 2 * 6);
  EXPECT_EQ(runs[2].texture, EffectTexture::Sprites);
  EXPECT_EQ(runs[2].count, 6);
  const auto& v = batcher.vertices();
  // Five squares of 2 in a row centred on x = 0; the line's bottom at y = -1.
  const EffectVertex& coin = v[0];
  EXPECT_FLOAT_EQ(coin.position.x, -5.f);
  EXPECT_FLOAT_EQ(coin.position.y, -1.f);
  EXPECT_FLOAT_EQ(v[2].position.x, -3.f);  // the far corner: as wide and tall as the line
  EXPECT_FLOAT_EQ(v[2].position.y, 1.f);
  EXPECT_EQ(coin.uv, Vec2(0.f));
  // Icons keep their colours and take the text's alpha; glyphs take both.
  EXPECT_EQ(coin.color, (Color{1.f, 1.f, 1.f, 0.5f}));
  EXPECT_EQ(v[6].color, label.color);
  EXPECT_FLOAT_EQ(v[6].position.x, -3.f);
  EXPECT_FLOAT_EQ(v[6].position.y, -0.6f);  // glyphs stand on the baseline
  EXPECT_EQ(v[18].uv, Vec2(1.f, 0.f));
  EXPECT_FLOAT_EQ(v[18].position.x, 1.f);
  // Without icons the glyphs still draw.
  batcher.findIcon = nullptr;
  Build();
  ASSERT_EQ(batcher.runs().size(), 1u);
  EXPECT_EQ(batcher.runs()[0].texture, EffectTexture::Font);
}

TEST_F(Effects, WithoutAFontLabelsAreSkipped) {
  batcher.findGlyph = nullptr;
  Badge(5.f, "12");
  Build();
  ASSERT_EQ(batcher.runs().size(), 1u);
  EXPECT_EQ(batcher.runs()[0].texture, EffectTexture::Dot);
}

TEST_F(Effects, EachParticleIsAFadingQuadAndTrailsAStrip) {
  auto& system = *GameObject::Create("fx")->AddComponent<ParticleSystem>();
  system.Stop();
  system.startColor = {1.f, 1.f, 1.f, 1.f};
  system.startLifetime = 1.f;
  system.Emit(4);
  GameObject& mover = *GameObject::Create("mover");
  auto& trail = *mover.AddComponent<TrailRenderer>();
  for (int i = 0; i < 4; ++i) {
    mover.transform().SetPosition({i * 1.f, 0.f, 10.f});
    rt.Step();
  }
  ASSERT_EQ(trail.points().size(), 4u);
  Build();
  // Trails, then particles: all on the dot texture, one run.
  ASSERT_EQ(batcher.runs().size(), 1u);
  EXPECT_EQ(batcher.runs()[0].count, 3 * 6 + 4 * 6);
  // Four frames into a one-second life, not yet fading; near its end, almost gone.
  EXPECT_FLOAT_EQ(batcher.vertices()[3 * 6].color.a, 1.f);
  system.Simulate(0.9f);
  Build();
  ASSERT_EQ(batcher.vertices().size(), 3u * 6 + 4 * 6);
  const float alpha = batcher.vertices()[3 * 6].color.a;
  EXPECT_GT(alpha, 0.f);
  EXPECT_LT(alpha, 0.2f);
}

}  // namespace
}  // namespace hatch
