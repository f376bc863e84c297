/*
 * Picks a local rotation from a table by the game's frame counter plus a random shift.
 */
#include "creatures/Spin.h"

#include "core/Game.h"
#include "platform/device/Device.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Spin, [](auto& f) {
  f("duration", &Spin::duration)("frames", &Spin::frames)("rotations", &Spin::rotations);
})

void Spin::Awake() {
  shift = Device::Current().random->Range(0, std::max(frames, 1));
}

void Spin::LateUpdate() {
  // A table shorter than `frames` would be read past its end.
  if (frames <= 0 || rotations.size() < static_cast<std::size_t>(frames)) return;
  int index = (Game::frame + shift) % frames;
  // The remainder keeps the sign of a negative sum: with 120 frames, -1 becomes 119.
  if (index < 0) index += frames;
  transform().SetLocalRotation(rotations[static_cast<std::size_t>(index)]);
}

}  // namespace hatch
