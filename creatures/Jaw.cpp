/*
 * Swings between the shut pose and a blend toward the open one with a yoyo tween.
 */
#include "creatures/Jaw.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Jaw, [](auto& f) { f("open", &Jaw::open); })

void Jaw::Awake() {
  pivot = &transform();
  close = transform().localRotation();
}

void Jaw::Open(float power, int count, float duration) {
  if (!pivot || count <= 0) return;
  // Lerp along the shorter way, then normalised.
  const Quat far = glm::dot(close, open) < 0.f ? -open : open;
  const Quat to = glm::normalize(close * (1.f - power) + far * power);
  Tweens::Kill(pivot.get(), true);
  // Each opening takes two passes: count 2 in 0.4 s gives four passes of 0.1 s, ending shut.
  Tweens::RotateLocal(*pivot, to, duration / static_cast<float>(count) / 2.f)
      .SetEase(Ease::InOutSine)
      .SetLoops(count * 2, LoopType::Yoyo);
}

}  // namespace hatch
