#pragma once
// Tweens of what components show: the colour and opacity of UI graphics (images, labels),
// sprites and world text, an image's fill, a UI rectangle's size and anchored position, a
// camera's lens and a mesh's "_Glow". Each one's target is the component tweened, so
// Tweens::Kill(&image) or Tweens::Kill(camera) reaches it and destroying it ends the tween
// quietly.
//
//   Tweens::Fade(*label, 0.f, 0.25f).SetDelay(1.f);
//   Tweens::Fill(*bar, 0.5f, 0.3f).SetEase(Ease::Linear);
//   Tweens::FieldOfView(*camera, 40.f, 0.5f).SetUpdate(true);
#include "platform/math/Types.h"
#include "platform/tween/Tween.h"

namespace hatch {

class Camera;
class Graphic;
class Image;
class MeshRenderer;
class RectTransform;
class SpriteRenderer;
class WorldText;

namespace Tweens {

// The opacity (colour alpha) alone.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
Tween Fade(WorldText& text, float alpha, float duration);
// The whole colour, alpha included.
Tween Color(Graphic& graphic, const hatch::Color& to, float duration);
Tween Color(SpriteRenderer& sprite, const hatch::Color& to, float duration);
Tween Color(WorldText& text, const hatch::Color& to, float duration);

Tween Fill(Image& image, float amount, float duration);
// The sizeDelta of a UI rectangle, and of a sprite its size.
Tween Size(RectTransform& rect, const Vec2& sizeDelta, float duration);
Tween Size(SpriteRenderer& sprite, const Vec2& size, float duration);
Tween AnchoredPosition(RectTransform& rect, const Vec2& to, float duration);

Tween FieldOfView(Camera& camera, float degrees, float duration);
Tween OrthographicSize(Camera& camera, float size, float duration);

// The renderer's "_Glow" shader value (added brightness; negative darkens).
Tween Glow(MeshRenderer& renderer, float glow, float duration);

}  // namespace Tweens
}  // namespace hatch
