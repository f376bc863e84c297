#include "hud/Progress.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Progress, [](auto& f) {
  f("back", &Progress::back);
  f("middle", &Progress::middle);
  f("front", &Progress::front);
  f("valueLabel", &Progress::valueLabel);
  f("deltaLabel", &Progress::deltaLabel);
  f("deltaTime", &Progress::deltaTime);
  f("showTime", &Progress::showTime);
})

void Progress::Awake() {
  if (!Wired())
    Log::Error(
        fmt::format("Progress on {} needs back, middle, front and valueLabel", gameObject().name));
  if (back) backAlpha = back->color.a;
  Hide();
}

void Progress::OnDisable() {
  adding.Kill();
}

float Progress::Fraction(int v) const {
  return max_ > 0 ? static_cast<float>(v) / static_cast<float>(max_) : 0.f;
}

Vec2 Progress::Width(float fraction) const {
  return Vec2(back->size.x * fraction, back->size.y);
}

void Progress::SetWidth(SpriteRenderer& layer, float fraction) const {
  if (back) layer.size = Width(fraction);
}

void Progress::ShowValue() {
  valueLabel->text = fmt::format("{0}/{1}", value_, max_);
}

void Progress::Set(int value, int max) {
  if (max < 0) {
    Log::Error(fmt::format("Progress on {}: the maximum {} is below 0; kept {}/{}",
                           gameObject().name, max, value_, max_));
    return;
  }
  value_ = value;
  max_ = max;
  if (!Wired()) return;
  ShowValue();
  SetWidth(*middle, Fraction(value_));
  SetWidth(*front, Fraction(value_));
}

void Progress::Add(int delta) {
  if (delta == 0) return;
  const int old = value_;
  value_ = std::clamp(old + delta, 0, max_);
  Show();
  if (deltaLabel) deltaLabel->Show(delta);
  if (!Wired()) return;
  ShowValue();

  // A gain grows the trailing layer first; a loss drops the front one first, so the
  // trailing layer shows what was lost while it catches down.
  SpriteRenderer& first = delta >= 1 ? *middle : *front;
  SpriteRenderer& second = delta >= 1 ? *front : *middle;
  // The first layer starts from the value before this change, even when the last change
  // was cut short on its way there.
  SetWidth(first, Fraction(old));
  const Vec2 to = Width(Fraction(value_));
  // The bar's own animation: it ends with the bar, whoever asked for the change.
  auto mine = [this](Tween tween) { return tween.SetEase(Ease::Linear).SetLink(this); };

  adding.Kill();
  adding = Tweens::NewSequence();
  adding.SetLink(this);
  adding.Append(mine(Tweens::Size(first, to, deltaTime)))
      .Append(mine(Tweens::Size(second, to, deltaTime)))
      .AppendInterval(showTime)
      .Append(mine(Tweens::Fade(*back, 0.f, deltaTime)))
      .Join(mine(Tweens::Fade(*middle, 0.f, deltaTime)))
      .Join(mine(Tweens::Fade(*front, 0.f, deltaTime)))
      .Join(mine(Tweens::Fade(*valueLabel, 0.f, deltaTime)));
  adding.OnComplete([this] { Hide(); });
}

void Progress::Show() {
  gameObject().SetActive(true);
  // Turned once to face the camera; it is not tracked afterwards.
  if (Camera* camera = Camera::main()) transform().SetRotation(camera->transform().rotation());
  if (!Wired()) return;
  back->color.a = backAlpha;
  middle->color.a = 1.f;
  front->color.a = 1.f;
  valueLabel->color.a = 1.f;
}

void Progress::Hide() {
  gameObject().SetActive(false);
}

}  // namespace hatch
