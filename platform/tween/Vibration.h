#pragma once
// Key offsets of punches and shakes, evenly spaced in time, starting and ending at zero.
// `vibrato` is the number of direction changes per second.
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class Random;

// Out toward `strength` and back, swinging past the start by `elasticity` (0..1) of each
// swing, every swing smaller than the one before.
std::vector<Vec3> PunchKeys(const Vec3& strength, float duration, int vibrato, float elasticity);

// Random kicks scaled by `strength` per axis; each kick turns back from the previous one,
// off by up to `randomness` degrees. With `fadeOut` the kicks shrink to nothing.
std::vector<Vec3> ShakeKeys(const Vec3& strength, float duration, int vibrato, float randomness,
                            bool fadeOut, Random& random);

}  // namespace hatch
