#pragma once
// The game's one random source: every random choice of the game draws from
// the instance in Device::Current(), so `--seed N` replays a run exactly.
//
// The generator is PCG32 with our own range mappings (not <random>'s distributions, whose
// results differ between standard libraries), so a seed gives the same numbers everywhere.
#include <cstdint>

#include "platform/math/Types.h"

namespace hatch {

class Random {
 public:
  Random();  // seeded from std::random_device
  explicit Random(uint64_t seed) { SetSeed(seed); }

  void SetSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value();
  // A point on the sphere of radius 1, uniformly distributed.
  Vec3 OnUnitSphere();
  // 32 raw bits.
  uint32_t NextUInt();

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace hatch
