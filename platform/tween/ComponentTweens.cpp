/*
 * Builds tweens that animate one property of a component. The public functions choose the
 * property, and the helpers wrap it in an accessor with Get and Set, which a ValueDriver uses to
 * reach the value. Make receives that driver's arguments together with the component's address as
 * the tween's target.
 */
#include "platform/tween/ComponentTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hatch::Tweens {
namespace {

// A field of a component, read and written in place. The accesses hold the component by
// pointer: the engine never touches them once it (the tween's target) is gone.
template <class C, class T>
Tween Field(C& c, T C::*field, const T& to, float duration) {
  // The component's address goes in twice, as the tween's target and inside the accessor, so both
  // must name the same object for the accessor's pointer to be covered by the target's lifetime.
  return Make<ValueDriver<T, FieldAccess<C, T>>>(&c, duration, FieldAccess<C, T>{&c, field}, to);
}

// Alpha is nested inside color, out of reach of a plain member pointer, hence its own accessor.
// Writing only color.a leaves red, green and blue free to change during a fade.
template <class C>
struct AlphaAccess {
  static constexpr bool kGameCode = false;
  C* c;
  float Get() const { return c->color.a; }
  void Set(float a) const { c->color.a = a; }
};

template <class C>
Tween Alpha(C& c, float alpha, float duration) {
  return Make<ValueDriver<float, AlphaAccess<C>>>(&c, duration, AlphaAccess<C>{&c}, alpha);
}

// Glow is reached through the renderer's getter and setter, so Field, which needs a data member,
// can't serve it.
struct GlowAccess {
  static constexpr bool kGameCode = false;
  MeshRenderer* r;
  float Get() const { return r->glow(); }
  void Set(float v) const { r->SetGlow(v); }
};

}  // namespace

Tween Fade(Graphic& graphic, float alpha, float duration) {
  return Alpha(graphic, alpha, duration);
}
Tween Fade(SpriteRenderer& sprite, float alpha, float duration) {
  return Alpha(sprite, alpha, duration);
}
Tween Fade(WorldText& text, float alpha, float duration) {
  return Alpha(text, alpha, duration);
}

// The type is written hatch::Color because plain Color inside this namespace finds these
// functions.
Tween Color(Graphic& graphic, const hatch::Color& to, float duration) {
  return Field(graphic, &Graphic::color, to, duration);
}
Tween Color(SpriteRenderer& sprite, const hatch::Color& to, float duration) {
  return Field(sprite, &SpriteRenderer::color, to, duration);
}
Tween Color(WorldText& text, const hatch::Color& to, float duration) {
  return Field(text, &WorldText::color, to, duration);
}

// The amount is passed on as given, with no clamping here.
Tween Fill(Image& image, float amount, float duration) {
  return Field(image, &Image::fillAmount, amount, duration);
}
Tween Size(RectTransform& rect, const Vec2& sizeDelta, float duration) {
  return Field(rect, &RectTransform::sizeDelta, sizeDelta, duration);
}
Tween Size(SpriteRenderer& sprite, const Vec2& size, float duration) {
  return Field(sprite, &SpriteRenderer::size, size, duration);
}
Tween AnchoredPosition(RectTransform& rect, const Vec2& to, float duration) {
  return Field(rect, &RectTransform::anchoredPosition, to, duration);
}

Tween FieldOfView(Camera& camera, float degrees, float duration) {
  return Field(camera, &Camera::fieldOfView, degrees, duration);
}
Tween OrthographicSize(Camera& camera, float size, float duration) {
  return Field(camera, &Camera::orthographicSize, size, duration);
}

Tween Glow(MeshRenderer& renderer, float glow, float duration) {
  return Make<ValueDriver<float, GlowAccess>>(&renderer, duration, GlowAccess{&renderer}, glow);
}

}  // namespace hatch::Tweens
