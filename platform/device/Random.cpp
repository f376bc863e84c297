#include "platform/device/Random.h"

#include <cmath>
#include <random>

namespace hatch {

Random::Random() {
  std::random_device device;
  SetSeed((uint64_t{device()} << 32) ^ device());
}

void Random::SetSeed(uint64_t seed) {
  seed_ = seed;
  // PCG32 initialisation (O'Neill): the stream comes from the seed too.
  increment_ = ((seed ^ 0x9E3779B97F4A7C15ull) << 1u) | 1u;
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint32_t span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{min});
  // Lemire's multiply-and-reject: unbiased for every span.
  uint64_t product = uint64_t{NextUInt()} * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      product = uint64_t{NextUInt()} * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(int64_t{min} + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  // Guard the rounding of the product: the result stays inside the closed range.
  const float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

Vec3 Random::OnUnitSphere() {
  // Archimedes: z uniform in [-1, 1] and the angle uniform give a uniform sphere.
  const float z = Range(-1.f, 1.f);
  const float angle = Value() * 6.28318530718f;
  const float r = std::sqrt(std::fmax(0.f, 1.f - z * z));
  return glm::normalize(Vec3(r * std::cos(angle), r * std::sin(angle), z));
}

}  // namespace hatch
