/*
 * Renders a small scene into an offscreen GL window and judges the result by draw counts and by
 * the colour of chosen pixels. SetUp builds the scene, a test changes it, Draw renders it, and
 * Picture reads the framebuffer back, so Draw has to come before Picture. World points are
 * projected through the scene's camera to find the pixel to look at. Tests that compare colours
 * for other reasons switch shadows off so that these cannot disturb the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/desktop/SceneRenderer.h"
#include "platform/physics/DebugLine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "tests/desktop/GlFixture.h"

namespace hatch {
namespace {

// A ground box seen from straight above, a red cube floating over it, the sun slanting
// towards +Z so the cube's shadow falls beside it.
class Rendering : public testing::GlFixture {
 protected:
  // As a member of the derived fixture it is destroyed before the base's window, which provides
  // the GL context.
  SceneRenderer renderer;
  Camera* camera = nullptr;
  Light* light = nullptr;
  MeshRenderer* cube = nullptr;

  // A failed ASSERT here ends SetUp and keeps the test body from running, so tests can use the
  // pointers below without checking them.
  void SetUp() override {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(renderer.Init(window.dialect()));
    GameObject& cam = *GameObject::Create("cam");
    cam.transform().SetPosition({0.f, 10.f, 0.f});
    cam.transform().SetEulerAngles({90.f, 0.f, 0.f});
    camera = cam.AddComponent<Camera>();
    camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    GameObject& sun = *GameObject::Create("sun");
    sun.transform().SetEulerAngles({60.f, 0.f, 0.f});
    light = sun.AddComponent<Light>();
    light->shadowStrength = 0.8f;
    // One unit high and centred at y = -0.5, so the ground's surface is at y = 0 and reaches 15
    // units each way.
    Mesh("ground", "box", {0.f, -0.5f, 0.f}, {30.f, 1.f, 30.f}, {0.8f, 0.8f, 0.8f, 1.f});
    cube = &Mesh("cube", "box", {0.f, 2.f, 0.f}, Vec3(1.f), {1.f, 0.f, 0.f, 1.f});
  }

  // Inside the fixture this name hides the type, which is why the tests write hatch::Mesh for the
  // class.
  MeshRenderer& Mesh(const char* name, const char* mesh, Vec3 at, Vec3 scale, Color color) {
    GameObject& object = *GameObject::Create(name);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(scale);
    auto& r = *object.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return r;
  }
  RenderStats Draw() { return renderer.Render(rt.scene(), registry, kWidth, kHeight, nullptr); }
  Vec2 ScreenOf(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }
  Rgb At(const std::vector<std::uint8_t>& picture, Vec3 world) const {
    const Vec2 p = ScreenOf(world);
    return Pixel(picture, static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(Rendering, DrawsTheSmallBatchesInOneStreamPerPassAndTheRestOncePerMesh) {
  for (int i = 0; i < 4; ++i)
    Mesh("ball", "sphere", {i * 2.f - 3.f, 1.f, -5.f}, Vec3(1.f), {0.f, 1.f, 0.f, 1.f});
  Mesh("glass", "sphere", {3.f, 1.f, 5.f}, Vec3(1.f), {1.f, 1.f, 1.f, 0.5f});
  // Small opaque batches go in one stream per pass (shadow map, colour); the transparent
  // sphere batch is drawn on its own.
  RenderStats stats = Draw();
  // One stream for the shadow map, one for the opaque colours, one draw for the glass sphere.
  EXPECT_EQ(stats.drawCalls, 1 + 1 + 1);
  EXPECT_EQ(renderer.meshes().nonEmptyBatches(), 3);
  // The batcher counts each instance once. The shadow pass draws the opaque ones again: ground and
  // cube are 2 boxes, the balls 4 spheres. The transparent sphere is not drawn into the shadow
  // map.
  EXPECT_EQ(stats.triangles, renderer.meshes().triangles() +
                                 2 * MeshLibrary::Get("box")->triangleCount() +
                                 4 * MeshLibrary::Get("sphere")->triangleCount());
  light->shadows = false;
  // Without the shadow pass, the opaque stream and the glass remain.
  EXPECT_EQ(Draw().drawCalls, 2);
  EXPECT_EQ(Draw().triangles, renderer.meshes().triangles());
  // Particles add one draw for all systems together.
  for (int i = 0; i < 2; ++i) {
    auto& particles = *GameObject::Create("fx")->AddComponent<ParticleSystem>();
    particles.Emit(10);
  }
  stats = Draw();
  EXPECT_EQ(stats.drawCalls, 3);
  // Two systems of 10 particles make 20 quads of two triangles each.
  EXPECT_EQ(stats.triangles, renderer.meshes().triangles() + 20 * 2);
  // Physics debug lines, when shown, are one more.
  const std::vector<DebugLine> lines{{Vec3(0.f), Vec3(1.f), {}}, {Vec3(1.f), Vec3(2.f), {}}};
  EXPECT_EQ(renderer.Render(rt.scene(), registry, kWidth, kHeight, &lines).drawCalls, 4);
}

TEST_F(Rendering, PaintsTheSceneThroughTheMainCamera) {
  Draw();
  const auto picture = Picture();
  // The cube is centred at y = 2 with side 1, so this is the middle of its top face.
  const Rgb centre = At(picture, {0.f, 2.5f, 0.f});
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g + centre.b, 40);
  const Rgb ground = At(picture, {-3.f, 0.f, -3.f});
  EXPECT_GT(ground.r, 60);
  EXPECT_NEAR(ground.r, ground.g, 3);
  // Past the edge of the ground only the background shows.
  camera->transform().SetPosition({0.f, 10.f, 100.f});
  Draw();
  const Rgb sky = Pixel(Picture(), 5, 5);
  EXPECT_EQ(sky.r, 0);
  EXPECT_EQ(sky.b, 255);
}

TEST_F(Rendering, ShadowsFollowTheLightSwitch) {
  // The cube's shadow lands about 2·tan(30°) beyond it along +Z.
  const Vec3 shadowed(0.f, 0.f, 1.25f), lit(0.f, 0.f, -2.f);
  // The sun's slant puts the shadow at about z = 0.37 to 1.94. From y = 10 the cube's top edge at
  // z = 0.5 hides the ground only up to 0.5 · 10 / 7.5 ≈ 0.67, so the point at 1.25 is both
  // shadowed and in view.
  Draw();
  auto picture = Picture();
  const int inShadow = At(picture, shadowed).sum(), inLight = At(picture, lit).sum();
  EXPECT_LT(inShadow, inLight * 0.7);
  light->shadows = false;
  Draw();
  picture = Picture();
  EXPECT_NEAR(At(picture, shadowed).sum(), inLight, 6);
  // A renderer that does not receive shadows stays lit under a caster.
  light->shadows = true;
  // A thin slab lying on the ground inside the shadow, in the ground's own colour so that its
  // brightness can be compared with the lit ground.
  Mesh("mat", "box", {0.f, 0.05f, 1.25f}, {1.f, 0.1f, 1.f}, {0.8f, 0.8f, 0.8f, 1.f})
      .receiveShadows = false;
  Draw();
  EXPECT_GT(At(Picture(), {0.f, 0.1f, 1.25f}).sum(), inLight * 0.9);
}

TEST_F(Rendering, GlowBrightensAndNegativeGlowDarkens) {
  light->shadows = false;
  // Below any possible sum, so the first glow passes even on a black pixel; after that each must
  // be strictly brighter than the one before.
  int previous = -1;
  for (float glow : {-0.3f, 0.f, 0.3f}) {
    MaterialPropertyBlock block;
    block.SetFloat("_Glow", glow);
    cube->SetPropertyBlock(block);
    Draw();
    const Rgb c = At(Picture(), {0.f, 2.5f, 0.f});
    EXPECT_GT(c.sum(), previous) << "glow " << glow;
    previous = c.sum();
  }
}

// A square of side `size` facing up, white.
std::unique_ptr<hatch::Mesh> Square(float size) {
  auto mesh = std::make_unique<hatch::Mesh>();
  mesh->name = "test square";
  const float h = size / 2;
  for (Vec3 p : {Vec3(-h, 0, -h), Vec3(h, 0, -h), Vec3(h, 0, h), Vec3(-h, 0, h)})
    mesh->vertices.push_back({p, {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f, 1.f}});
  // Both triangles wind so that (b - a) × (c - a) points up like the normals: with size 2, the
  // first gives (0, 4, 0).
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->RecalculateBounds();
  return mesh;
}

TEST_F(Rendering, AMeshReplacedInTheLibraryIsUploadedAgain) {
  light->shadows = false;
  const hatch::Mesh* square = MeshLibrary::Add(Square(1.f));
  Mesh("square", "test square", {0.f, 4.f, 0.f}, Vec3(1.f), {0.f, 1.f, 0.f, 1.f});
  // This draw gets the small square uploaded; without it the later one would be a first upload,
  // not a replacement.
  Draw();
  // Outside the first square, which ends at x = 0.5, and inside the second, which ends at x = 2.
  const Vec3 edge(1.5f, 4.f, 0.f);
  const Rgb before = At(Picture(), edge);
  EXPECT_NEAR(before.g, before.r, 3);  // the grey ground
  // The library keeps the same address for a name, so the pointer alone cannot tell the renderer
  // that the contents changed.
  EXPECT_EQ(MeshLibrary::Add(Square(4.f)), square);
  Draw();
  const Rgb now = At(Picture(), edge);
  EXPECT_GT(now.g, now.r + 100);
}

TEST_F(Rendering, AWorldLabelDrawsItsCoinTagAsTheCoinIcon) {
  light->shadows = false;
  GameObject& delta = *GameObject::Create("delta");
  delta.transform().SetPosition({0.f, 5.f, 0.f});
  WorldText& label = *delta.AddComponent<WorldText>();
  label.text = "<sprite=0>";
  label.size = 2.f;
  const auto goldIn = [&](const std::vector<std::uint8_t>& picture) {
    // The icon is one line (2 units) square around the label's centre.
    const Vec2 low = ScreenOf({-1.f, 5.f, 1.f}), high = ScreenOf({1.f, 5.f, -1.f});
    int gold = 0;
    // Min and max make the loops work whichever way the world corners fall on the screen.
    for (int y = static_cast<int>(std::min(low.y, high.y)); y < std::max(low.y, high.y); ++y)
      for (int x = static_cast<int>(std::min(low.x, high.x)); x < std::max(low.x, high.x); ++x) {
        const Rgb p = Pixel(picture, x, y);
        // The green limit keeps out the red cube below the label, the blue limit the grey ground.
        gold += p.r > 200 && p.g > 120 && p.b < 80;
      }
    return gold;
  };
  Draw();
  const int gold = goldIn(Picture());
  EXPECT_GT(gold, 100);
  // Faded out, it is gone.
  label.color.a = 0.f;
  Draw();
  EXPECT_EQ(goldIn(Picture()), 0);
}

TEST_F(Rendering, WithoutACameraTheFrameIsBlack) {
  camera->SetEnabled(false);
  const RenderStats stats = Draw();
  EXPECT_EQ(stats.drawCalls, 0);
  // The camera's background is blue, so black shows that a disabled camera's colour is not used.
  EXPECT_EQ(Pixel(Picture(), kWidth / 2, kHeight / 2).sum(), 0);
}

}  // namespace
}  // namespace hatch
