/*
 * Shows or hides a badge image and runs its endless scale pulse.
 */
#include "creatures/Scaling.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Scaling, [](auto& f) { f("annotation", &Scaling::annotation); })

void Scaling::Annotation(bool on) {
  if (!annotation) return;
  annotation->SetEnabled(on);
  Transform& t = annotation->transform();
  Tweens::Kill(&t);
  // A stopped pulse can leave the scale anywhere up to 1.2, so each switch restarts from 1.
  t.SetLocalScale(Vec3(1.f));
  if (on) Tweens::Scale(t, 1.2f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace hatch
