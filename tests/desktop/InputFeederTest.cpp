/*
 * Passes hand-built SDL events through FeedEvent into a runtime's InputState, then reads back the
 * mouse, touches and keys. No window or event queue takes part, so positions depend only on the
 * event and the ScreenMapping. BeginFrame separates one frame's events from the next, which
 * matters for presses, releases and touch phases.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/InputFeeder.h"
#include "platform/input/InputState.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

class Feeding : public ::testing::Test {
 protected:
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  // A high-DPI window: 360 × 640 points drawn as 720 × 1280 pixels.
  ScreenMapping screen{360, 640, 720, 1280};

  void Feed(SDL_Event e) { FeedEvent(input, e, screen); }
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    // Zeroed first, so the fields a test does not set have a known value.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
};

TEST_F(Feeding, MouseIsInDrawablePixelsFromTheBottomLeft) {
  input.BeginFrame();
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 160));
  // Points double to pixels and y flips: (90, 160) is (180, 320) from the top, so y is 1280 - 320
  // = 960 from the bottom.
  EXPECT_EQ(input.mousePosition(), Vec2(180.f, 1280.f - 320.f));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 0;
  motion.motion.y = 640;
  Feed(motion);
  EXPECT_EQ(input.mousePosition(), Vec2(0.f, 0.f));
  input.BeginFrame();
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 640));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
  // SDL's own number for the right button is 3; here it has to arrive as button 1.
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(Feeding, FingersBecomeTouchesInPixels) {
  input.BeginFrame();
  Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  // SDL gives fingers as fractions of the window: 0.25 · 720 = 180 across, and (1 - 0.25) · 1280 =
  // 960 up.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(180.f, 960.f));
  input.BeginFrame();
  Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.GetTouch(0).position, Vec2(360.f, 640.f));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  input.BeginFrame();
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(Feeding, KeysGoByLowerCaseNamesAndRepeatsAreNotPresses) {
  EXPECT_EQ(KeyName(SDLK_r), "r");
  EXPECT_EQ(KeyName(SDLK_SPACE), "space");
  EXPECT_EQ(KeyName(SDLK_ESCAPE), "escape");
  EXPECT_EQ(KeyName(SDLK_KP_PLUS), "keypad +");
  input.BeginFrame();
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  EXPECT_TRUE(input.GetKeyDown("space"));
  input.BeginFrame();
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE, true));
  // The new frame has dropped the first press and a repeat must not bring it back, yet the key
  // still counts as held.
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  Feed(Key(SDL_KEYUP, SDLK_SPACE));
  EXPECT_TRUE(input.GetKeyUp("space"));
}

}  // namespace
}  // namespace hatch
