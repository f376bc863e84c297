#pragma once
// Key offsets of punches and shakes, evenly spaced in time, starting and ending at zero.
// `vibrato` is the number of direction changes per second.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class Random;

// The keys, all zero to begin with: inline up to kInline of them (several seconds of the
// usual vibrato), so that a punch or shake allocates nothing, and on the heap past that.
class VibrationKeys {
 public:
  static constexpr std::size_t kInline = 32;

  explicit VibrationKeys(std::size_t count) : count_(count) {
    if (count > kInline) more_.assign(count, Vec3(0.f));
  }
  std::size_t size() const { return count_; }
  Vec3& operator[](std::size_t i) { return count_ > kInline ? more_[i] : inline_[i]; }
  const Vec3& operator[](std::size_t i) const { return count_ > kInline ? more_[i] : inline_[i]; }

 private:
  std::array<Vec3, kInline> inline_{};
  std::vector<Vec3> more_;
  std::size_t count_;
};

// Out toward `strength` and back, swinging past the start by `elasticity` (0..1) of each
// swing, every swing smaller than the one before.
VibrationKeys PunchKeys(const Vec3& strength, float duration, int vibrato, float elasticity);

// Random kicks scaled by `strength` per axis; each kick turns back from the previous one,
// off by up to `randomness` degrees. With `fadeOut` the kicks shrink to nothing.
VibrationKeys ShakeKeys(const Vec3& strength, float duration, int vibrato, float randomness,
                        bool fadeOut, Random& random);

}  // namespace hatch
