/*
 * Checks each easing curve at five kinds of place: its two ends, a quarter, a half, and inputs
 * beyond the ends. Each row of the table is one curve with the two inner values expected of it.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace hatch {
namespace {

struct EaseCase {
  Ease ease;
  // Expected outputs at inputs 0.25 and 0.5. OutCubic, for example, gives 1 - 0.75^3 = 0.578125 at
  // a quarter.
  float quarter, half;
};

class TweenEasing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEasing, MatchesTheStandardCurve) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly, the inner points within a tolerance.
  EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
  EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
  EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
  // Outside [0, 1] the curve holds its ends.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.f);
}

// Only the input is held to [0, 1]; the Back curves leave that range on the way, such as InBack at
// -0.064137 and OutBack at 1.087697.
INSTANTIATE_TEST_SUITE_P(Curves, TweenEasing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{Ease::InSine, 0.076120f, 0.292893f},
                                           EaseCase{Ease::OutSine, 0.382683f, 0.707107f},
                                           EaseCase{Ease::InOutSine, 0.146447f, 0.5f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
                                           EaseCase{Ease::InCubic, 0.015625f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f},
                                           EaseCase{Ease::InBack, -0.064137f, -0.087698f},
                                           EaseCase{Ease::OutBack, 0.817410f, 1.087697f},
                                           EaseCase{Ease::InOutBack, -0.099682f, 0.5f}));

}  // namespace
}  // namespace hatch
