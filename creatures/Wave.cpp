/*
 * Plays baked joint rotations by table lookup. Sample turns a frame count and a segment number
 * into a table entry, and LateUpdate writes that entry to the segment. Activate tweens towards the
 * entry due when the blend ends, then enables the component.
 */
#include "creatures/Wave.h"

#include "core/Game.h"
#include "platform/device/Device.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Wave, [](auto& f) {
  f("segments", &Wave::segments)("frames", &Wave::frames)("rotations", &Wave::rotations)(
      "shifts", &Wave::shifts)("rotation", &Wave::rotation)("duration", &Wave::duration)(
      "shift", &Wave::shift)("factor", &Wave::factor)("curve", &Wave::curve);
})

void Wave::Awake() {
  const int a = Device::Current().random->Range(0, std::max(frames, 1));
  // One draw is added to every shift, so the phase changes but the offsets between segments stay.
  for (int& s : shifts) s += a;
}

const Quat* Wave::Sample(int frame, std::size_t segment) const {
  if (frames <= 0 || rotations.size() < static_cast<std::size_t>(frames)) return nullptr;
  const int offset = segment < shifts.size() ? shifts[segment] : 0;
  int index = (offset + frame) % frames;
  // C++ % keeps the dividend's sign: with 120 frames, -5 stays -5 and becomes 115 here.
  if (index < 0) index += frames;
  return &rotations[static_cast<std::size_t>(index)];
}

void Wave::LateUpdate() {
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (const Quat* r = Sample(Game::frame, i); r && segments[i]) segments[i]->SetLocalRotation(*r);
}

void Wave::Activate(float time) {
  // 0.25 s gives 15, so the tween aims at the entry 15 frames ahead.
  const int n = RoundHalfEven(time * 60.f);
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (const Quat* r = Sample(n + Game::frame, i); r && segments[i])
      Tweens::RotateLocal(*segments[i], *r, time).SetEase(Ease::Linear);
  Ref<Wave> self = this;
  Tweens::DelayedCall(time, [self] {
    if (self) self->SetEnabled(true);
  });
}

}  // namespace hatch
