/*
 * Eases a value toward a target with a damped spring step; the scalar and vector forms share one
 * decay factor. The angle form picks the shorter arc and hands over to the scalar one. Nothing is
 * stored here, so the caller keeps one velocity per smoothed value and passes it back on each
 * call.
 */
#include "platform/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace hatch {
namespace {

struct Damping {
  float omega, k;
};

Damping DampingFor(float smoothTime, float deltaTime) {
  const float omega = 2.f / std::max(0.0001f, smoothTime);
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it; a zero deltaTime gives 1, which leaves value and
  // velocity as they were.
  return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

float Sign(float v) { return static_cast<float>((v > 0.f) - (v < 0.f)); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  const auto [omega, k] = DampingFor(smoothTime, deltaTime);
  const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
  const float c = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - c;
  const float m = (velocity + omega * c) * deltaTime;
  velocity = (velocity - omega * m) * k;
  float result = clampedTarget + (c + m) * k;
  // Tested against the real target, not the clamped one: a step that crosses it ends there with no
  // speed left.
  if (Sign(target - current) == Sign(result - target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // From 350 to 10, d is -340 and r is 20, so the goal becomes 370; the result is not wrapped
  // back.
  const float d = target - current;
  float r = d - std::floor(d / 360.f) * 360.f;
  if (r > 180.f) r -= 360.f;
  return SmoothDamp(current, current + r, velocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  const auto [omega, k] = DampingFor(smoothTime, deltaTime);
  const float maxLength = maxSpeed * std::max(0.0001f, smoothTime);
  Vec3 c = current - target;
  const float length = glm::length(c);
  if (length > maxLength) c *= maxLength / length;
  const Vec3 clampedTarget = current - c;
  const Vec3 m = (velocity + omega * c) * deltaTime;
  velocity = (velocity - omega * m) * k;
  Vec3 result = clampedTarget + (c + m) * k;
  if (glm::dot(target - current, result - target) > 0.f) {
    result = target;
    velocity = Vec3(0.f);
  }
  return result;
}

}  // namespace hatch
