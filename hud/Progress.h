#pragma once
// `Progress`: the value bar above a breakable object, with a "{0}/{1}" label. It is hidden
// until the value changes; then the two fill layers move to the new value one after the
// other (on a loss the trailing `middle` layer catches down after `front`), the bar stays
// for `showTime` and fades out.
//
// The fill layers share the backing's scale and are pivoted on their left edge: a layer's
// width is its sprite's size, the backing's width times the fraction.
#include "hud/DeltaText.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

namespace hatch {

class Progress : public Component {
  HATCH_COMPONENT(Progress, Component)

 public:
  // Authored.
  Ref<SpriteRenderer> back;  // its width is the bar's full width
  Ref<SpriteRenderer> middle;
  Ref<SpriteRenderer> front;
  Ref<WorldText> valueLabel;
  Ref<DeltaText> deltaLabel;
  float deltaTime = 0.25f;  // one fill tween, and the fade
  float showTime = 1.f;     // fully visible after the fill

  // The running change animation, if any.
  Sequence adding;
  // The backing's authored opacity, taken on creation.
  float backAlpha = 1.f;

  int value() const { return value_; }
  int max() const { return max_; }

  // Sets both at once, without animating; stays shown or hidden as it was.
  void Set(int value, int max);
  // Changes the value within 0..max and animates the change.
  void Add(int delta);
  // Shows the bar facing the main camera, fully opaque.
  void Show();
  void Hide();

  void Awake() override;
  void OnDisable() override;

 private:
  bool Wired() const { return back && middle && front && valueLabel; }
  float Fraction(int v) const;
  // A layer's size at `fraction` of the backing's width.
  Vec2 Width(float fraction) const;
  void SetWidth(SpriteRenderer& layer, float fraction) const;
  void ShowValue();

  int value_ = 0;
  int max_ = 0;
};

}  // namespace hatch
