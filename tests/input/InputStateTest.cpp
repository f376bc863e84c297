/*
 * Feeds touches, mouse buttons, keys and screen sizes in as the host would and reads them back
 * through the static Input and Screen calls. Events go into state owned by the running loop, and
 * each test frame clears the last frame's changes, writes its events and then steps. A press and
 * release written in one frame are spread over two, so game code that looks once a frame sees
 * both. The screen tests follow the size and a version number that counts accepted changes, and
 * the last test covers a touch index out of range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

class InputFrames : public ::testing::Test {
 protected:
  Runtime rt;
  // The state belongs to the runtime's loop, so rt has to be declared before this reference.
  InputState& input = rt.loop().Get<InputState>();
  // The host's order: clear the frame, write the events, run the frame.
  template <class Events>
  void Frame(Events events) {
    input.BeginFrame();
    events();
    rt.Step();
  }
  // A frame without events shows what carries over by itself, such as a held button, and what
  // lapses, such as a press or an ended touch.
  void Frame() {
    Frame([] {});
  }
};

TEST_F(InputFrames, TouchPhasesOverFrames) {
  Frame([&] { input.TouchDown(7, {100, 200}); });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Frame([&] {
    // Two moves in one frame add up: from (100, 200) to (130, 215) the delta is (30, 15), while
    // the last move alone would give (20, 10).
    input.TouchMove(7, {110, 205});
    input.TouchMove(7, {130, 215});
  });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 215));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 15));  // over the whole frame

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  // Lifting the finger also carries a position, so the ended touch reports (140, 215) and not the
  // last moved place.
  Frame([&] { input.TouchUp(7, {140, 215}); });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(140, 215));

  Frame();  // an ended touch is seen for exactly one frame
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, ATapWithinOneFrameShowsBeganThenEnded) {
  Frame([&] {
    input.TouchDown(1, {10, 10});
    input.TouchUp(1, {12, 10});
  });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // No event is written here: the release from the frame before was held back, and its position
  // (12, 10) shows only now, with the Ended phase.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(12, 10));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, AFingerLiftedAndPutDownInOneFrameStartsANewTouch) {
  Frame([&] { input.TouchDown(2, {10, 10}); });
  Frame([&] {
    input.TouchUp(2, {10, 10});
    input.TouchDown(2, {50, 50});
  });
  // Both entries have finger id 2 for this frame, the ended touch first and the new one after it,
  // so an id alone does not single out a touch.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(50, 50));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputFrames, TouchesKeepTheOrderTheirFingersWentDown) {
  Frame([&] {
    input.TouchDown(5, {1, 1});
    input.TouchDown(3, {2, 2});
    input.TouchMove(99, {3, 3});  // unknown fingers are ignored
    input.TouchUp(98, {3, 3});
  });
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  Frame([&] { input.TouchUp(5, {1, 1}); });
  // Finger 5 is still listed as Ended in the frame before; this one drops it, and finger 3 moves
  // from index 1 to 0.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Walks each case frame by frame and checks the down, held and up flags together. A click inside
// one frame still reads as down and held in that frame, though the button is already released, and
// its up flag follows a frame later.
TEST_F(InputFrames, MouseButtonsGoDownAreHeldAndComeUpOverFrames) {
  auto press = [&] {
    input.SetMousePosition({50, 60});
    input.SetMouseButton(0, true);
  };
  auto release = [&] { input.SetMouseButton(0, false); };
  auto click = [&] {
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
  };
  struct Step {
    std::function<void()> events;
    bool down, held, up;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"press, hold, release",
       {{press, true, true, false},
        {{}, false, true, false},
        {release, false, false, true},
        {{}, false, false, false}}},
      // The release of a click within one frame shows on the next.
      {"click within one frame", {{click, true, true, false}, {{}, false, false, true}}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      Frame([&] {
        // Steps written as {} hold an empty std::function, and calling one throws, so those frames
        // pass without events.
        if (step.events) step.events();
      });
      const std::string where = std::string(c.name) + ", frame " + std::to_string(i);
      EXPECT_EQ(Input::GetMouseButtonDown(0), step.down) << where;
      EXPECT_EQ(Input::GetMouseButton(0), step.held) << where;
      EXPECT_EQ(Input::GetMouseButtonUp(0), step.up) << where;
      EXPECT_FALSE(Input::GetMouseButtonDown(1)) << where;
    }
    // One more empty frame clears the up flag left by the click case, so a case that follows
    // starts from an idle button.
    Frame();
  }
  // The position was set only by the press in the first case; frames and clicks since then have
  // left it alone.
  EXPECT_EQ(Input::mousePosition(), Vec3(50, 60, 0));
}

TEST_F(InputFrames, KeysAreCaselessAndRepeatsDoNotPressAgain) {
  Frame([&] { input.KeyDown("r"); });
  EXPECT_TRUE(Input::GetKeyDown("R"));
  EXPECT_TRUE(Input::GetKey("r"));
  EXPECT_FALSE(Input::GetKeyDown("space"));
  Frame([&] { input.KeyDown("r"); });  // the system's key repeat
  EXPECT_FALSE(Input::GetKeyDown("r"));
  EXPECT_TRUE(Input::GetKey("r"));
  Frame([&] { input.KeyUp("r"); });
  EXPECT_TRUE(Input::GetKeyUp("r"));
  EXPECT_FALSE(Input::GetKey("r"));
  // Keys follow the same rule as touches and buttons: pressed and released in one frame, the key
  // reads as down now and as up in the next.
  Frame([&] {
    input.KeyDown("keypad +");
    input.KeyUp("keypad +");
  });
  EXPECT_TRUE(Input::GetKeyDown("keypad +"));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("keypad +"));
}

TEST(Screen, KeepsTheReferenceSizeUntilTheHostSetsOne) {
  // Read before a Runtime exists, so the size has to come from the default and not from a loop's
  // state.
  EXPECT_EQ(Screen::size(), Vec2(1080.f, 1920.f)) << "no loop running";
  Runtime rt;
  ScreenState& screen = rt.loop().Get<ScreenState>();
  EXPECT_EQ(Screen::size(), Vec2(1080.f, 1920.f));
  EXPECT_EQ(Screen::version(), 0);
  screen.SetSize(720, 1280);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::version(), 1);
}

TEST(Screen, OnlyARealChangeOfSizeCounts) {
  Runtime rt;
  ScreenState& screen = rt.loop().Get<ScreenState>();
  // The capture must exist before the sizes are set, since the rejections checked at the end are
  // logged inside the loop.
  LogCapture log;
  const struct {
    int width, height;
    Vec2 size;
    // The version after the call. A repeated or rejected size leaves both the size and the version
    // as they were, so the six calls here end at 3.
    int version;
  } steps[] = {
      {720, 1280, {720.f, 1280.f}, 1},
      {720, 1280, {720.f, 1280.f}, 1},  // the same size each frame is no change
      {0, 1280, {720.f, 1280.f}, 1},    // rejected
      {720, -1, {720.f, 1280.f}, 1},    // rejected
      {1280, 720, {1280.f, 720.f}, 2},  // turned
      {1, 1, {1.f, 1.f}, 3},
  };
  for (const auto& step : steps) {
    screen.SetSize(step.width, step.height);
    EXPECT_EQ(Screen::size(), step.size) << step.width << " x " << step.height;
    EXPECT_EQ(Screen::version(), step.version) << step.width << " x " << step.height;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen size 0x1280 rejected"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen size 720x-1 rejected"));
}

TEST(InputDeath, GetTouchOutOfRangeStops) {
  // The statement runs in a child process that has to die, so it builds its own Runtime there. The
  // expected text is a regular expression, hence the escaped brackets.
  EXPECT_DEATH(
      {
        Runtime rt;
        Input::GetTouch(0);
      },
      "GetTouch\\(0\\) with 0 touches");
}

}  // namespace
}  // namespace hatch
