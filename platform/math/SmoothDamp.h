#pragma once
#include <limits>

#include "platform/math/Types.h"

namespace hatch {

inline constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

// Critically damped smoothing toward target; `velocity` carries the rate between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime);
// The same along the shorter arc between two angles in degrees.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
// The vector form: the change is clamped by length, not per component.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);

}  // namespace hatch
