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

class Effects : public ::testing::Test {
 protected:
  Runtime rt;
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  Camera& camera = *GameObject::Create("cam")->AddComponent<Camera>();
  EffectBatcher batcher;

  Effects() {
    // Every character is a glyph one unit wide.
    batcher.findGlyph = [](char32_t, AtlasQuad& q) {
      q.size = Vec2(1.f);
      q.advance = 1.f;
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
