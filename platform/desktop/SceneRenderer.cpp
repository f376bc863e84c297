/*
 * Renders a frame of the scene in a fixed order: shadow map, opaque meshes, transparent meshes,
 * then effects and debug lines. Render collects the batches, uploads them and lets `small_` split
 * off the small ones for streaming, so most mesh passes draw a streamed part and an instanced
 * part. Init must have succeeded first, as it builds the programs and connects the atlases to the
 * effects. Render returns draw calls, triangles and the time spent in its own preparation.
 */
#include "platform/desktop/SceneRenderer.h"

#include <chrono>

#include <epoxy/gl.h>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/SpriteAtlas.h"
#include "platform/log/Log.h"
#include "platform/physics/DebugLine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

constexpr int kShadowMapSize = 2048;
constexpr float kShadowDistance = 60.f;  // shadows fade out of the map beyond this
// Used only when there is a light; without one the ambient is full white.
const Vec3 kAmbient(0.42f, 0.45f, 0.5f);

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Swaps the two v values: a sprite from 0.2 to 0.3 gives a quad from 0.3 to 0.2. A missing sprite
// returns false and leaves the quad untouched.
bool Flipped(const SpriteAtlas::Sprite* sprite, AtlasQuad& quad) {
  if (!sprite) return false;
  quad.uvMin = {sprite->uvMin.x, sprite->uvMax.y};
  quad.uvMax = {sprite->uvMax.x, sprite->uvMin.y};
  return true;
}

}  // namespace

// Stops at the first program that fails, so the logged error is that one's.
bool SceneRenderer::Init(ShaderDialect dialect) {
  std::string error;
  if (!meshProgram_.Build("mesh.vert", "mesh.frag", dialect, error) ||
      !shadowProgram_.Build("shadow.vert", "shadow.frag", dialect, error) ||
      !effectProgram_.Build("effect.vert", "effect.frag", dialect, error)) {
    Log::Error("shader build failed: " + error);
    return false;
  }
  // A shadow map that cannot be made does not fail Init; Render then draws without shadows.
  shadowsAvailable_ = shadowMap_.Init(kShadowMapSize);
  effectDrawer_.Init();
  UseAtlases();
  return true;
}

// The lookups hold references to the shared atlases, which therefore have to outlive their use by
// `effects_`.
void SceneRenderer::UseAtlases() {
  // Atlas rows run top-down while quads are built bottom-up: v is flipped.
  const SpriteAtlas& sprites = SpriteAtlas::Game();
  effectDrawer_.spriteTexture = sprites.CreateTexture();
  effects_.findSprite = [&sprites](std::string_view name, AtlasQuad& quad) {
    return Flipped(sprites.Find(name), quad);
  };
  effects_.findIcon = [&sprites](int index, AtlasQuad& quad) {
    return Flipped(sprites.RichTextSprite(index), quad);
  };
  const FontAtlas& font = FontAtlas::Game();
  effectDrawer_.fontTexture = font.CreateTexture();
  effects_.font = &font;
  effects_.findGlyph = [&font](char32_t codePoint, bool bold, AtlasQuad& quad) {
    const FontAtlas::Glyph* g = font.Find(codePoint, bold);
    if (!g) return false;
    quad.uvMin = {g->uvMin.x, g->uvMax.y};
    quad.uvMax = {g->uvMax.x, g->uvMin.y};
    // The glyph's box gives both the quad's offset and its size, so narrow and wide glyphs keep
    // their own proportions.
    quad.offset = g->quadMin;
    quad.size = g->quadMax - g->quadMin;
    return true;
  };
}

// Draws casters into the shadow map as seen from the light. The split into small and big casters
// comes from small_.Build, which must have run for this frame's batches.
void SceneRenderer::DrawShadows(const Mat4& lightViewProjection, RenderStats& stats, int width,
                                int height) {
  shadowMap_.Begin();
  shadowProgram_.Use();
  shadowProgram_.Set("uLightViewProjection", lightViewProjection);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the light, more on steep slopes, so lit surfaces
  // do not speckle with their own shadow.
  glPolygonOffset(2.f, 4.f);
  stats.drawCalls += small_.DrawShadows(stats.triangles);
  stats.drawCalls += meshDrawer_.DrawCasters(small_.bigCasters(), stats.triangles);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowMap_.End(width, height);
}

// A null `camera` means the main one, and null `lines` adds none. Depth test, blending and the
// program are switched off again on the way out.
RenderStats SceneRenderer::Render(Scene& scene, const RenderRegistry& registry, int width,
                                  int height, const std::vector<DebugLine>* lines,
                                  const Camera* camera) {
  RenderStats stats;
  glViewport(0, 0, width, height);
  if (!camera) camera = Camera::main();
  if (!camera) {
    // With no camera at all the frame is cleared to black and the stats stay zero.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return stats;
  }
  const auto collectStart = std::chrono::steady_clock::now();
  meshes_.Collect(scene);
  // Sums three stretches: collecting, splitting the small batches and building the effects. The
  // mesh upload and the draw calls are left out.
  stats.ownSeconds += SecondsSince(collectStart);
  meshDrawer_.Upload(meshes_.batches());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // planes and badges are seen from both sides

  // Only the first registered light is used. With none, a downward direction stands in, and its
  // colour is set to zero below.
  const Light* light = registry.lights.items().empty() ? nullptr : registry.lights.items().front();
  const Vec3 lightDirection = light ? glm::normalize(light->direction()) : Vec3(0.f, -1.f, 0.f);
  const bool shadows = light && light->shadows && shadowsAvailable_;
  const auto smallStart = std::chrono::steady_clock::now();
  // No shadow pass, no shadow stream: every caster is left to instanced draws nobody makes.
  small_.Build(meshes_.batches(), {.shadow = shadows ? SmallBatchBudget{}.shadow : 0});
  stats.ownSeconds += SecondsSince(smallStart);
  // Stays the identity when there are no shadows; it is still sent to the mesh program, together
  // with uShadows at 0.
  Mat4 lightViewProjection(1.f);
  if (shadows) {
    lightViewProjection = ShadowMap::FitLight(*camera, lightDirection, kShadowDistance);
    DrawShadows(lightViewProjection, stats, width, height);
  }

  const Color& background = camera->backgroundColor;
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();

  meshProgram_.Use();
  meshProgram_.Set("uViewProjection", viewProjection);
  meshProgram_.Set("uLightViewProjection", lightViewProjection);
  meshProgram_.Set("uLightDirection", lightDirection);
  // Without a light the colours show flat, as authored.
  meshProgram_.Set(
      "uLightColor",
      light ? Vec3(light->color.r, light->color.g, light->color.b) * light->intensity : Vec3(0.f));
  // Full ambient with a black light colour is what gives the flat look when no light exists.
  meshProgram_.Set("uAmbient", light ? kAmbient : Vec3(1.f));
  meshProgram_.Set("uShadows", shadows ? 1 : 0);
  meshProgram_.Set("uShadowStrength", light ? light->shadowStrength : 0.f);
  // One texel's width in texture coordinates, 1/2048, so it follows the map's size.
  meshProgram_.Set("uShadowTexel", Vec2(1.f / static_cast<float>(kShadowMapSize)));
  glActiveTexture(GL_TEXTURE1);
  // The shadow map sits on texture unit 1, and the sampler is pointed at that unit by number.
  glBindTexture(GL_TEXTURE_2D, shadowsAvailable_ ? shadowMap_.texture() : 0);
  meshProgram_.Set("uShadowMap", 1);
  stats.drawCalls += small_.DrawColour(stats.triangles);
  stats.drawCalls += meshDrawer_.DrawAll(small_.bigOpaque(), stats.triangles);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes and effects are still tested against the opaque depth but write none, so a
  // see-through surface does not cut out what is drawn behind it later.
  glDepthMask(GL_FALSE);
  stats.drawCalls +=
      meshDrawer_.Draw(meshes_.batches(), MeshMaterial::Transparent, stats.triangles);
  // Clears unit 1 while it is still active, then returns to unit 0, where texture calls that name
  // no unit expect to work.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  const auto effectsStart = std::chrono::steady_clock::now();
  effects_.Build(registry, *camera, Time::time());
  // Debug lines join the built effects, so they go out in the same Draw with the same program.
  if (lines) effects_.AddLines(*lines);
  stats.ownSeconds += SecondsSince(effectsStart);
  effectProgram_.Use();
  effectProgram_.Set("uViewProjection", viewProjection);
  stats.drawCalls += effectDrawer_.Draw(effects_, effectProgram_, stats.triangles);

  // glClear obeys the depth mask, so leaving it off would keep this frame's depths through the
  // next clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
  return stats;
}

}  // namespace hatch
