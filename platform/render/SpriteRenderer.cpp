/*
 * Registers the sprite's fields by name and ties its place in the render list to the enable and
 * disable hooks.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(SpriteRenderer, [](auto& f) {
  f("sprite", &SpriteRenderer::sprite, AssetName::Sprite);
  f("color", &SpriteRenderer::color);
  f("size", &SpriteRenderer::size);
  f("pivot", &SpriteRenderer::pivot);
  f("sortingOrder", &SpriteRenderer::sortingOrder);
  f("faceCamera", &SpriteRenderer::faceCamera);
})

void SpriteRenderer::OnEnable() {
  JoinRenderList(&RenderRegistry::sprites, this);
}

// The list holds a bare pointer, so this must run before the component is destroyed.
void SpriteRenderer::OnDisable() {
  LeaveRenderList(&RenderRegistry::sprites, this);
}

}  // namespace hatch
