#include "platform/math/Angles.h"

#include <algorithm>
#include <cmath>

namespace hatch {
namespace {

constexpr float kDeg = 0.017453292519943295f;

float Wrap360(float degrees) {
  float r = Repeat(degrees, 360.f);
  return r >= 360.f ? 0.f : r;
}

}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quat Euler(const Vec3& d) {
  return Euler(d.x, d.y, d.z);
}

Vec3 EulerAngles(const Quat& q) {
  // R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y). The pitch comes from
  // atan2, which stays exact near straight up or down where asin does not. The roll is read
  // from Ry^-1 * R = Rx * Rz, whose top row is (cos z, -sin z, 0): well defined even when
  // the yaw is not (at exactly +-90 the yaw reads 0 and the roll takes the whole turn).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  const float x = std::atan2(-at(1, 2), std::hypot(at(0, 2), at(2, 2)));
  const float y = std::atan2(at(0, 2), at(2, 2));
  const float sy = std::sin(y), cy = std::cos(y);
  const float z = std::atan2(sy * at(2, 1) - cy * at(0, 1), cy * at(0, 0) - sy * at(2, 0));
  return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float ff = glm::dot(forward, forward);
  if (ff < 1e-12f) return kIdentity;
  // The basis is built from the unnormalised forward: right = up × forward and
  // up' = forward × right are already perpendicular, and |up'| = |forward| |right|, so the
  // three lengths come from two independent square roots instead of a chain of them.
  Vec3 r = glm::cross(up, forward);
  float rr = glm::dot(r, r);
  const float invF = 1.f / std::sqrt(ff);
  if (rr < 1e-12f * ff) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    r = glm::cross(std::abs(forward.y * invF) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), forward);
    rr = glm::dot(r, r);
  }
  const float invR = 1.f / std::sqrt(rr);
  const Vec3 f = forward * invF;
  const Vec3 u = glm::cross(forward, r) * (invF * invR);
  r *= invR;
  // The quaternion of the basis (columns r, u, f), read as glm's quat_cast reads a matrix:
  // from the largest of its four diagonal sums. The basis is orthonormal, so it is unit to
  // rounding.
  const float fourW = r.x + u.y + f.z;
  const float fourX = r.x - u.y - f.z;
  const float fourY = u.y - r.x - f.z;
  const float fourZ = f.z - r.x - u.y;
  int biggest = 0;
  float fourBiggest = fourW;
  if (fourX > fourBiggest) biggest = 1, fourBiggest = fourX;
  if (fourY > fourBiggest) biggest = 2, fourBiggest = fourY;
  if (fourZ > fourBiggest) biggest = 3, fourBiggest = fourZ;
  const float root = std::sqrt(fourBiggest + 1.f);
  const float big = root * 0.5f;
  const float m = 0.5f / root;  // 0.25 / big exactly, without waiting for big
  switch (biggest) {
    case 0:
      return Quat(big, (u.z - f.y) * m, (f.x - r.z) * m, (r.y - u.x) * m);
    case 1:
      return Quat((u.z - f.y) * m, big, (r.y + u.x) * m, (f.x + r.z) * m);
    case 2:
      return Quat((f.x - r.z) * m, (r.y + u.x) * m, big, (u.z + f.y) * m);
    default:
      return Quat((r.y - u.x) * m, (f.x + r.z) * m, (u.z + f.y) * m, big);
  }
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.f;
  const float c = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(c) / kDeg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float unsignedAngle = Angle(from, to);
  const float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
  return unsignedAngle * sign;
}

float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

}  // namespace hatch
