/*
 * Compares vectors component by component and rotations by the angle between them.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Types.h"

namespace hatch::testing {

inline void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Degrees between two rotations, whatever the axis.
inline float AngleBetween(const Quat& a, const Quat& b) {
  // fabs makes q and -q, which are the same rotation, 0 degrees apart; min stops a dot rounded
  // above 1 from giving NaN.
  return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

}  // namespace hatch::testing
