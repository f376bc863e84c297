/*
 * Feeds mouse and touch input through the UI fixture and checks which object gets selected, which
 * clicks are raised and how a slider's value follows the pointer. A press picks the target under
 * the pointer, that target stays selected while the pointer moves, and the release decides whether
 * a click is raised. The input state, the canvas and the event system come from the fixture base,
 * which is constructed before the members that use them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "tests/ui/UiFixture.h"

namespace hatch {
namespace {

class Events : public ::testing::Test, protected testing::UiFixture {
 protected:
  // A 200 × 100 button at the centre of the 1080 × 1920 screen.
  GameObject& buttonObject =
      Element("button", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  Button& button = *buttonObject.AddComponent<Button>();
  int clicks = 0;
  EventSystem& events = *EventSystem::current();
  // The button covers x 440 to 640 and y 910 to 1010, so the first point is its centre and the
  // second lies well below it.
  const Vec2 on{540, 960}, off{540, 400};

  Events() {
    button.onClick.AddListener([this] { ++clicks; });
  }
};

TEST_F(Events, ReleasedOnTheButtonClicksOnce) {
  Press(on);
  EXPECT_EQ(events.currentSelectedGameObject(), &buttonObject);
  EXPECT_EQ(clicks, 0);
  Release(on);
  EXPECT_EQ(clicks, 1);
  // Selected through the frame of the release, then cleared.
  EXPECT_EQ(events.currentSelectedGameObject(), &buttonObject);
  Idle();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  Idle();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ReleasedElsewhereDoesNotClick) {
  Press(on);
  Move(off);
  // Dragging away keeps the selection; it is the position at release that cancels the click.
  EXPECT_EQ(events.currentSelectedGameObject(), &buttonObject);
  Release(off);
  Idle();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(Events, PressedElsewhereAndReleasedOnTheButtonDoesNotClick) {
  Press(off);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  // Arriving with the button already held does not adopt the target, because a click needs its
  // press and its release on the same one.
  Move(on);
  Release(on);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, ATapWithinOneFrameClicks) {
  input.BeginFrame();
  input.SetMousePosition(on);
  input.SetMouseButton(0, true);
  // By the time the frame is processed the mouse button is up again, so the held state alone would
  // miss the tap. The extra frame afterwards must not raise a second click.
  input.SetMouseButton(0, false);
  rt.Step();
  Idle();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, TouchesPressButtonsToo) {
  input.BeginFrame();
  // The same finger id has to be used for down and up. A non-zero id shows that presses are not
  // limited to the first finger.
  input.TouchDown(4, on);
  rt.Step();
  EXPECT_EQ(events.currentSelectedGameObject(), &buttonObject);
  input.BeginFrame();
  input.TouchUp(4, on);
  rt.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ANonInteractableButtonNeitherSelectsNorClicks) {
  button.interactable = false;
  Press(on);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  Release(on);
  EXPECT_EQ(clicks, 0);

  // Switched off while held: the release does not click.
  button.interactable = true;
  Press(on);
  // Interactability is tested again at release, so a press that began while it was on is not
  // enough.
  button.interactable = false;
  Release(on);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, PressFeedbackShrinksAndTintsUntilRelease) {
  const UiRect before = *UiLayout::ScreenRect(buttonObject.transform(), {1080, 1920});
  Press(on);
  EXPECT_TRUE(button.pressed());
  const UiRect pressed = *UiLayout::ScreenRect(buttonObject.transform(), {1080, 1920});
  // The shrink appears in the computed screen rectangle and not in the Transform's own scale,
  // which is left free for tweens.
  EXPECT_NEAR(pressed.size().x, before.size().x * button.pressedScale, 1e-3f);
  EXPECT_EQ(buttonObject.GetComponent<Image>()->tint, button.pressedColor);
  EXPECT_EQ(buttonObject.transform().localScale(), Vec3(1.f));  // tweens keep their scale
  // Letting go away from the button raises no click but must still end the feedback and restore
  // the tint.
  Release(off);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(buttonObject.GetComponent<Image>()->tint, Color{});
}

TEST_F(Events, ALabelOnTheButtonPressesTheButton) {
  GameObject& caption =
      Element("caption", buttonObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
  Press(on);
  // The caption lies on top and is what the raycast reports, yet the press goes to the Button on
  // its parent.
  EXPECT_EQ(events.Raycast(on), caption.GetComponent<Image>());
  Release(on);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ADestroyedPressedButtonIsForgotten) {
  Press(on);
  // The press is still held when the object goes away. The button references must not be used from
  // here on; only the event system and the counter are read.
  Destroy(&buttonObject);
  Idle();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  Release(on);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, PointerOverReportsAnyRaycastTarget) {
  Move(on);
  EXPECT_TRUE(events.IsPointerOverGameObject());
  Move(off);
  EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(Events, ListenersCanRemoveThemselvesWhileRaised) {
  int once = 0, id = 0;
  // The id is known only after AddListener returns, so the lambda captures it by reference and
  // reads it when the click arrives. The removal happens while listeners are being called, and the
  // fixture's own listener must still get both clicks.
  id = button.onClick.AddListener([&] {
    ++once;
    button.onClick.RemoveListener(id);
  });
  for (int i = 0; i < 2; ++i) {
    Press(on);
    Release(on);
    Idle();
  }
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
}

class Sliders : public ::testing::Test, protected testing::UiFixture {
 protected:
  // 1000 units wide across the screen's middle, values 0..10.
  GameObject& sliderObject =
      Element("slider", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 60});
  Slider& slider = *sliderObject.AddComponent<Slider>();
  GameObject& fill = Element("fill", sliderObject.transform(), {0, 0}, {0, 0.5f}, {}, {0, 0});
  std::vector<float> changes;

  Sliders() {
    slider.maxValue = 10.f;
    // The slider shows its value by moving this rectangle's right anchor to the value's share of
    // the range.
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(Sliders, WholeNumbersRoundHalvesToEvenAndClamp) {
  slider.wholeNumbers = true;
  struct Case {
    float set, value;
  } cases[] = {{2.4f, 2}, {2.5f, 2}, {3.5f, 4}, {1.5f, 2}, {-3, 0}, {12, 10}, {7, 7}};
  for (const Case& c : cases) {
    // Every case starts from 0, so no result depends on the one before. Halves go to the even
    // neighbour: 2.5 gives 2, while 3.5 gives 4.
    slider.SetValueWithoutNotify(0);
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.value) << c.set;
  }
}

TEST_F(Sliders, SetValueWithoutNotifyRaisesNothing) {
  slider.SetValueWithoutNotify(4);
  EXPECT_EQ(slider.value(), 4);
  EXPECT_TRUE(changes.empty());
  slider.SetValue(4);  // no change, no event
  EXPECT_TRUE(changes.empty());
  slider.SetValue(6);
  EXPECT_EQ(changes, std::vector<float>{6});
  // A value of 6 in the range 0 to 10 puts the anchor at 0.6.
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.6f);
}

TEST_F(Sliders, DraggingSetsTheValueUnderThePointer) {
  slider.wholeNumbers = true;
  // The slider spans x 40..1040 on a 1080-wide screen.
  Press({40 + 300, 960});
  EXPECT_EQ(slider.value(), 3);
  // 720 of 1000 units is 7.2, rounded to 7. The later move past the end would give 19.6 and is
  // clamped to 10.
  Move({40 + 720, 960});
  EXPECT_EQ(slider.value(), 7);
  Move({2000, 960});  // past the end
  EXPECT_EQ(slider.value(), 10);
  Release({2000, 960});
  // One event for each changed value; the release repeats the last position and adds none.
  EXPECT_EQ(changes, (std::vector<float>{3, 7, 10}));
}

}  // namespace
}  // namespace hatch
