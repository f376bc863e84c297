/*
 * Computes the key offsets that a punch or shake plays back. Both functions turn duration and
 * vibrato into a count of changes, size the zeroed keys from it and fill only inner ones, so the
 * first and last stay zero.
 */
#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Random.h"
#include "platform/math/Angles.h"
#include "platform/math/Numbers.h"

namespace hatch {
namespace {

// `least` keeps a very short effect from ending up without an inner key.
int Changes(float duration, int vibrato, int least) {
  return std::max(least, RoundHalfEven(static_cast<float>(vibrato) * duration));
}

}  // namespace

VibrationKeys PunchKeys(const Vec3& strength, float duration, int vibrato, float elasticity) {
  const int swings = Changes(duration, vibrato, 1);
  elasticity = Clamp01(elasticity);
  // Zero, then a peak and a zero per swing.
  VibrationKeys keys(2 * static_cast<std::size_t>(swings) + 1);
  // With 2 swings and elasticity 0.5 the peaks are `strength` times 1, then times -0.25 (size 0.5,
  // side -0.5).
  for (int j = 0; j < swings; ++j) {
    const float size = 1.f - static_cast<float>(j) / static_cast<float>(swings);
    const float side = j % 2 == 0 ? 1.f : -elasticity;
    keys[2 * static_cast<std::size_t>(j) + 1] = strength * (size * side);
  }
  return keys;
}

VibrationKeys ShakeKeys(const Vec3& strength, float duration, int vibrato, float randomness,
                        bool fadeOut, Random& random) {
  const int kicks = Changes(duration, vibrato, 2);
  randomness = std::clamp(randomness, 0.f, 180.f);
  VibrationKeys keys(static_cast<std::size_t>(kicks) + 1);
  Vec3 direction = random.OnUnitSphere();
  for (int i = 1; i < kicks; ++i) {
    if (i > 1) {
      Vec3 axis = glm::cross(direction, random.OnUnitSphere());
      // A random vector almost parallel to `direction` gives a cross product too short to serve as
      // a rotation axis.
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction, Vec3(0, 1, 0.5f));
      direction = AngleAxis(random.Range(-randomness, randomness), axis) * -direction;
    }
    const float size = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(kicks) : 1.f;
    keys[static_cast<std::size_t>(i)] = direction * strength * size;
  }
  return keys;
}

}  // namespace hatch
