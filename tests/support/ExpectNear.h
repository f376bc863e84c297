#pragma once
#include <gtest/gtest.h>

#include "platform/math/Types.h"

namespace hatch::testing {

inline void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace hatch::testing
