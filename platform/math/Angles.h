#pragma once
#include "platform/math/Types.h"

namespace hatch {

// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+Z) is `forward` and whose up leans toward `up`; identity for a zero
// forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));  // by value: passed in registers
Quat AngleAxis(float degrees, const Vec3& axis);
// Unsigned angle between two vectors in degrees, 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
// Angle from `from` to `to` in degrees, negative when the turn runs clockwise about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Shortest difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
// Loops t into [0, length).
float Repeat(float t, float length);

}  // namespace hatch
