#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

// The headless run opens every frame's input the way the desktop host does, so a finger the
// game holds down (the world view's walk) is one held touch, not a fresh press every frame.
TEST(HeadlessRun, AFingerHeldDownIsAHeldTouch) {
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  input.TouchDown(1, Vec2(100.f, 200.f));
  ASSERT_EQ(RunHeadless(rt, 3), 0);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchUp(1, Vec2(100.f, 200.f));
  RunHeadless(rt, 2);
  EXPECT_EQ(input.touchCount(), 0) << "a lifted finger ends and is gone";
}

}  // namespace
}  // namespace hatch
