#include "hud/DeltaText.h"

#include <fmt/format.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(DeltaText, [](auto& f) {
  f("label", &DeltaText::label);
  f("prefix", &DeltaText::prefix);
  f("fadeTime", &DeltaText::fadeTime);
  f("showTime", &DeltaText::showTime);
  f("move", &DeltaText::move);
  f("minus", &DeltaText::minus);
  f("plus", &DeltaText::plus);
})

void DeltaText::Awake() {
  position = transform().localPosition();
  Hide();
}

void DeltaText::OnDisable() {
  Tweens::Kill(&transform());
  if (label) Tweens::Kill(label.get());
  // Switched off with its badge or bar mid-show: nothing would end the show any more, and
  // the next delta would add onto the stale total.
  if (value != 0) Hide();
}

void DeltaText::Hide() {
  value = 0;
  prev = 0;
  transform().SetLocalPosition(position);
  gameObject().SetActive(false);
}

void DeltaText::Show(int delta) {
  // Compared by sign, not by product: a product of two large deltas overflows.
  if ((delta < 0 && prev > 0) || (delta > 0 && prev < 0)) Hide();
  if (value == 0) {
    gameObject().SetActive(true);
    Tweens::Kill(&transform());
    Tweens::MoveLocal(transform(), move, showTime + fadeTime)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLink(this);
  }
  value += delta;
  prev = delta;
  if (!label) return;

  WorldText* text = label.get();
  text->text =
      value < 0 ? fmt::format("{0}-{1}", prefix, -value) : fmt::format("{0}+{1}", prefix, value);
  text->color = value < 0 ? minus : plus;
  Tweens::Kill(text);
  text->color.a = 1.f;
  // Linked to this text, not to whoever showed the change: the show ends with the text.
  Tweens::Fade(*text, 0.f, fadeTime)
      .SetEase(Ease::Linear)
      .SetDelay(showTime)
      .SetLink(this)
      .OnComplete([this] { Hide(); });
}

}  // namespace hatch
