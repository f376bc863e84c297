/*
 * Runs the on-screen stick in a live scene, frame by frame, and checks what it publishes about the
 * pointer and where it puts its base and knob. Input queued between BeginFrame and Step makes up
 * one frame, from which Control sets its down, stay and up flags, the touch in pixels and in
 * canvas units, and the drag direction. Those results are static, so the tests read them from the
 * class, while positions come from the scene objects. A press or drag moves the stick after
 * ShowStick; the pointer is read either way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/Control.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/FileTextAssets.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

const Vec3 kRest{0.f, -600.f, 0.f};  // the base's authored resting place
const Vec2 kMiddle{540.f, 960.f};    // centre of the 1080 x 1920 screen

struct Flags {
  bool down, stay, up;
};
const Flags kNone{false, false, false}, kDown{true, false, false}, kStay{false, true, false},
    kUp{false, false, true};

// Compares the three flags together, so that a stray flag beside the right one fails as well.
void ExpectFlags(Flags want, const std::string& where) {
  EXPECT_EQ(Control::down, want.down) << where;
  EXPECT_EQ(Control::stay, want.stay) << where;
  EXPECT_EQ(Control::up, want.up) << where;
}

struct Options {
  Vec2 screen{1080.f, 1920.f};
  bool isFixed = false;
  bool withKnob = true;
};

// A running scene with a stick laid out as the scene authors it: canvas, a centred
// holder, the base and its knob.
struct Stick {
  // The members below are initialised before this body runs, so the loop, input and screen are
  // ready when the scene is built.
  explicit Stick(Options options = {}) {
    // Set before the control wakes, because waking already publishes the screen centre.
    screen.SetSize(static_cast<int>(options.screen.x), static_cast<int>(options.screen.y));
    root = GameObject::Create("Stick");
    root->SetActive(false);  // wired before it wakes, as a loaded template is
    canvas = root->AddComponent<Canvas>();
    GameObject& holder = *GameObject::Create("Holder", &root->transform());
    holder.AddComponent<RectTransform>();
    GameObject& base = *GameObject::Create("Area", &holder.transform());
    base.AddComponent<RectTransform>();
    base.transform().SetLocalPosition(kRest);
    area = &base.transform();
    point = &GameObject::Create("Point", &base.transform())->transform();
    control = root->AddComponent<Control>();
    control->canvas = canvas;
    control->area = area;
    // Without the knob the control's reference stays empty, but the Point object still exists, so
    // a test can check that it did not move.
    if (options.withKnob) control->point = point;
    control->isFixed = options.isFixed;
    root->SetActive(true);
  }

  // The order is the contract: BeginFrame opens the new input frame, the events fill it, and Step
  // lets the control read it. An empty function means a frame in which nothing new happens, though
  // a button or finger already held stays held.
  void Frame(const std::function<void()>& events = {}) {
    input.BeginFrame();
    if (events) events();
    rt.Step();
  }
  // Position and button change in the same frame, so a press lands at `at` and not at the previous
  // pointer position.
  void Mouse(Vec2 at, bool held) {
    Frame([&] {
      input.SetMousePosition(at);
      input.SetMouseButton(0, held);
    });
  }
  // Shown, pressed at the screen centre, and dragged to `to`.
  void Drag(Vec2 to) {
    // A stick that is not shown ignores the drag. The press and the move take separate frames
    // because the press decides where the base goes, and the knob's offset is then measured from
    // there.
    control->ShowStick(0.f);
    Mouse(kMiddle, true);
    Mouse(to, true);
  }

  // Has to stay above input and screen: both references are taken from rt.loop(), and members are
  // initialised in the order they are declared.
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  ScreenState& screen = rt.loop().Get<ScreenState>();
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  Transform* area = nullptr;
  Transform* point = nullptr;
  Control* control = nullptr;
};

TEST(Control, CreationRestsAndHidesTheStick) {
  // The flags are static and outlive a control, so they start out true here to prove that creation
  // clears them.
  Control::down = Control::stay = Control::up = true;
  Stick s({.screen = {720.f, 1280.f}});
  EXPECT_EQ(Control::active(), s.control);
  EXPECT_EQ(s.control->initial, kRest);
  // Half of 720 x 1280, so the centre follows the actual screen and not the 1080 x 1920 one.
  EXPECT_EQ(Control::center(), Vec3(360.f, 640.f, 0.f));
  EXPECT_FALSE(Control::stick());
  EXPECT_FALSE(s.canvas->enabled());
  EXPECT_EQ(s.area->localScale(), Vec3(0.f));
  ExpectFlags(kNone, "after creation");
}

TEST(Control, DeactivationClearsTheFlags) {
  Stick s;
  s.Mouse(kMiddle, true);
  // Without a flag set at this point, the check after deactivation would prove nothing.
  ASSERT_TRUE(Control::down);
  s.root->SetActive(false);
  ExpectFlags(kNone, "deactivated");
}

TEST(Control, OneFlagAFrameWithThePressFirst) {
  Stick s;
  InputState& in = s.input;
  auto press = [&] { in.SetMouseButton(0, true); };
  auto release = [&] { in.SetMouseButton(0, false); };
  // Both events fall between one BeginFrame and one Step. The press is reported in that frame and
  // the release is held over to the next, where a new press displaces it.
  auto tap = [&] {
    in.SetMouseButton(0, true);
    in.SetMouseButton(0, false);
  };
  auto finger = [&] { in.TouchDown(1, kMiddle); };
  auto drag = [&] { in.TouchMove(1, kMiddle + Vec2(30.f, 0.f)); };
  auto lift = [&] { in.TouchUp(1, kMiddle); };
  auto fingerTap = [&] {
    in.TouchDown(1, kMiddle);
    in.TouchUp(1, kMiddle);
  };
  // One frame: the events fed into it, with {} for none, and the flags expected once it has run.
  struct Step {
    std::function<void()> events;
    Flags flags;
  };
  // In the last case the mouse goes down, then the finger takes over as pointer and gives a down
  // of its own. Lifting it gives up, and the mouse, still held, comes back as stay without a
  // second down.
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      // Held on the press frame, yet no stay until the next one.
      {"mouse press, hold, release", {{press, kDown}, {{}, kStay}, {release, kUp}, {{}, kNone}}},
      {"mouse tap within a frame", {{tap, kDown}, {{}, kUp}, {{}, kNone}}},
      // The tap's release is reported in the frame of the next press: a press only.
      {"press and release in one frame", {{tap, kDown}, {press, kDown}, {{}, kStay}}},
      {"finger", {{finger, kDown}, {{}, kStay}, {drag, kStay}, {lift, kUp}, {{}, kNone}}},
      {"finger tap within a frame", {{fingerTap, kDown}, {{}, kUp}, {{}, kNone}}},
      {"finger before mouse", {{press, kDown}, {finger, kDown}, {lift, kUp}, {{}, kStay}}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      s.Frame(c.steps[i].events);
      ExpectFlags(c.steps[i].flags, std::string(c.name) + ", frame " + std::to_string(i));
    }
    // The cases share one stick, and the last leaves the mouse held. This frame lets go, and the
    // empty one after it lets a resulting up flag pass before the next case starts.
    s.Mouse(kMiddle, false);
    s.Frame();
  }
}

TEST(Control, TouchIsClampedToTheScreenAndMappedFromItsCentre) {
  // The pointer is clamped to the screen, then measured from the centre and scaled to a canvas
  // 1080 wide. In the last row (600, -5) clamps to (540, 0), which is (270, -480) from the centre
  // (270, 480), and doubling gives (540, -960).
  const struct {
    Vec2 screen, pointer;
    Vec3 touch, canvasTouch;
  } cases[] = {
      {{1080.f, 1920.f}, {540.f, 960.f}, {540.f, 960.f, 0.f}, {0.f, 0.f, 0.f}},
      {{1080.f, 1920.f}, {-100.f, 5000.f}, {0.f, 1920.f, 0.f}, {-540.f, 960.f, 0.f}},
      {{1080.f, 1920.f}, {2000.f, -30.f}, {1080.f, 0.f, 0.f}, {540.f, -960.f, 0.f}},
      // Half the reference width: a canvas unit is half a pixel.
      {{540.f, 960.f}, {270.f, 480.f}, {270.f, 480.f, 0.f}, {0.f, 0.f, 0.f}},
      {{540.f, 960.f}, {600.f, -5.f}, {540.f, 0.f, 0.f}, {540.f, -960.f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pointer.x << ", " << c.pointer.y << " on " << c.screen.x
                                      << " x " << c.screen.y);
    Stick s({.screen = c.screen});
    // The button is up: the position is published without a press.
    s.Mouse(c.pointer, false);
    ExpectNear(Control::touch, c.touch);
    ExpectNear(Control::canvasTouch, c.canvasTouch);
    ExpectNear(s.control->ScreenToCanvas(Vec3(c.screen * 0.5f, 0.f)), Vec3(0.f));
  }
}

// The base leaves its resting place for the press point, fixed or not: (640, 860) less the centre
// (540, 960) is (100, -100), at one canvas unit a pixel. The two kinds differ only once a drag
// passes the radius.
TEST(Control, ThePressPutsTheBaseUnderThePointer) {
  for (bool isFixed : {false, true}) {
    Stick s({.isFixed = isFixed});
    s.control->ShowStick(0.f);
    s.Mouse({640.f, 860.f}, true);
    ExpectNear(s.area->localPosition(), Vec3(100.f, -100.f, 0.f));
    EXPECT_EQ(s.point->localPosition(), Vec3(0.f));
  }
}

TEST(Control, DraggingMovesTheKnobWithinTheRadius) {
  // The radius works out at 200, and direction is the knob's offset divided by it, so 50 gives
  // 0.25. On the slant the pointer is (-300, -400) from the base, a length of 500: the knob keeps
  // 200 of it, (-120, -160), and a floating base follows by the other 300, (-180, -240). A fixed
  // base stays put and the excess is dropped.
  const struct {
    const char* name;
    bool isFixed;
    Vec2 to;
    Vec3 base, knob, direction;
    float tolerance;
  } cases[] = {
      {"inside", false, {590.f, 960.f}, {0, 0, 0}, {50, 0, 0}, {0.25f, 0, 0}, 1e-5f},
      // Exact: a length equal to the radius is left as it is.
      {"exactly on the rim",
       false,
       {660.f, 1120.f},
       {0, 0, 0},
       {120, 160, 0},
       {0.6f, 0.8f, 0},
       0.f},
      {"floating, beyond", false, {540.f, 1460.f}, {0, 300, 0}, {0, 200, 0}, {0, 1, 0}, 1e-4f},
      {"floating, beyond on a slant",
       false,
       {240.f, 560.f},
       {-180, -240, 0},
       {-120, -160, 0},
       {-0.6f, -0.8f, 0},
       1e-3f},
      {"fixed, beyond", true, {540.f, 1460.f}, {0, 0, 0}, {0, 200, 0}, {0, 1, 0}, 1e-4f},
      {"fixed, beyond on a slant",
       true,
       {240.f, 560.f},
       {0, 0, 0},
       {-120, -160, 0},
       {-0.6f, -0.8f, 0},
       1e-3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stick s({.isFixed = c.isFixed});
    s.Drag(c.to);
    ExpectNear(s.area->localPosition(), c.base, c.tolerance);
    ExpectNear(s.point->localPosition(), c.knob, c.tolerance);
    ExpectNear(s.control->move, c.knob, c.tolerance);
    // The small extra margin is for the rim row, whose tolerance is 0, since the division by the
    // radius may round.
    ExpectNear(Control::direction, c.direction, c.tolerance + 1e-7f);
  }
}

TEST(Control, ReleaseShowAndHideZeroTheDirection) {
  const struct {
    const char* name;
    std::function<void(Stick&)> act;
    // Whether Control::stick() still reports the stick as shown, and whether base and knob must be
    // back at rest at once. Hiding makes no demand on their positions.
    bool shown, rested;
  } cases[] = {
      {"release",
       [](Stick& s) {
         s.Mouse({590.f, 960.f}, false);
       },
       true, true},
      {"show", [](Stick& s) { s.control->ShowStick(0.5f); }, true, true},
      {"hide", [](Stick& s) { s.control->HideStick(0.5f); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stick s;
    s.Drag({590.f, 960.f});
    // The drag must have produced a direction, or finding zero afterwards would say nothing about
    // the action.
    ASSERT_NE(Control::direction, Vec3(0.f));
    c.act(s);
    EXPECT_EQ(Control::direction, Vec3(0.f));
    EXPECT_EQ(Control::stick(), c.shown);
    if (c.rested) {
      EXPECT_EQ(s.area->localPosition(), kRest);
      EXPECT_EQ(s.point->localPosition(), Vec3(0.f));
    }
  }
}

TEST(Control, TheBasePopsInAndOutOnRealTime) {
  Stick s;
  // Game time stands still, so growth or shrinking seen below can come only from real time.
  Time::SetTimeScale(0.f);
  s.control->ShowStick(0.5f);
  s.rt.Advance(0.25f);
  const float midway = s.area->localScale().x;
  EXPECT_GT(midway, 0.f);
  // Hiding takes over from wherever the show got to.
  s.control->HideStick(0.5f);
  // Longer than the 0.5 s tween, so the end value is reached with frames to spare.
  s.rt.Advance(0.6f);
  EXPECT_EQ(s.area->localScale(), Vec3(0.f));
  s.control->ShowStick(0.5f);
  s.rt.Advance(0.6f);
  ExpectNear(s.area->localScale(), Vec3(1.f));
  // The scale is set through a static call and does not belong to this stick, so the test puts it
  // back itself.
  Time::SetTimeScale(1.f);
}

TEST(Control, AHiddenStickStillReadsThePointerButLeavesTheStickAlone) {
  Stick s;
  // A marker value: if the hidden stick wrote a direction, even zero, the last check would notice.
  Control::direction = Vec3(0.5f, 0.f, 0.f);
  s.Mouse(kMiddle, true);
  EXPECT_TRUE(Control::down);
  s.Mouse({700.f, 960.f}, true);
  EXPECT_TRUE(Control::stay);
  ExpectNear(Control::canvasTouch, Vec3(160.f, 0.f, 0.f));
  EXPECT_EQ(s.area->localPosition(), kRest);
  EXPECT_EQ(s.point->localPosition(), Vec3(0.f));
  EXPECT_EQ(Control::direction, Vec3(0.5f, 0.f, 0.f));
}

TEST(Control, ASelectedUiControlBlocksTheFlagsButKeepsTheDirection) {
  Stick s;
  GameObject& ui = *GameObject::Create("Ui");
  ui.AddComponent<Canvas>();
  ui.AddComponent<GraphicRaycaster>();
  GameObject& button = *GameObject::Create("Button", &ui.transform());
  auto& rect = *button.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 1.f});
  rect.anchoredPosition = {0.f, -200.f};
  rect.sizeDelta = {400.f, 200.f};
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  // The button hangs from the middle of the top edge, 200 down: 540 across and 1920 - 200 = 1720
  // up.
  const Vec2 onButton{540.f, 1720.f};

  s.Drag({590.f, 960.f});
  // Copied before the finger arrives, because the static values are compared with them after two
  // frames that belong to the UI.
  const Vec3 direction = Control::direction, touch = Control::touch;
  ASSERT_NE(direction, Vec3(0.f));
  // A second finger on the button while the mouse still drags the stick: the finger is
  // the pointer now, and its press belongs to the UI through the frame of its release.
  s.Frame([&] { s.input.TouchDown(2, onButton); });
  ExpectFlags(kNone, "finger on the button");
  s.Frame([&] { s.input.TouchUp(2, onButton); });
  ExpectFlags(kNone, "finger lifted from the button");
  EXPECT_EQ(Control::direction, direction);
  // Still the mouse's last place on the stick, not the button's: a blocked frame leaves the touch
  // alone too.
  EXPECT_EQ(Control::touch, touch);
  // No new events: the mouse has been down since the drag, so it returns as stay and not as a
  // fresh press.
  s.Frame();
  ExpectFlags(kStay, "the mouse again");
}

TEST(Control, AnUnwiredStickIsReportedAndStillReadsThePointer) {
  // Declared before the stick, because the error is logged while the stick wakes in its
  // constructor.
  LogCapture log;
  Stick s({.withKnob = false});
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "Control on Stick needs a canvas, an area, a point and a radius above 0"));
  s.control->ShowStick(0.f);
  s.Mouse(kMiddle, true);
  s.Mouse({590.f, 960.f}, true);
  EXPECT_TRUE(Control::stay);
  EXPECT_EQ(s.area->localPosition(), kRest);
  // With a knob wired, this 50 pixel drag would have given (0.25, 0, 0).
  EXPECT_EQ(Control::direction, Vec3(0.f));
}

// The shipped stick, woken on one screen and pressed at (500, 300) on another: the base is
// drawn under the finger whatever the size, and whenever it changed.
TEST(Control, TheAuthoredStickDrawsItsBaseUnderTheFinger) {
  const struct {
    const char* name;
    Vec2 wokenOn, pressedOn;
  } cases[] = {
      {"reference", {1080.f, 1920.f}, {1080.f, 1920.f}},
      {"smaller", {720.f, 1280.f}, {720.f, 1280.f}},
      {"larger", {1440.f, 2560.f}, {1440.f, 2560.f}},
      {"wider than the reference", {1080.f, 1600.f}, {1080.f, 1600.f}},
      {"resized after waking", {1080.f, 1920.f}, {720.f, 1280.f}},
      {"turned after waking", {720.f, 1280.f}, {1280.f, 720.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    InputState& input = rt.loop().Get<InputState>();
    ScreenState& screen = rt.loop().Get<ScreenState>();
    // The size must be in place before Instantiate, as the control wakes on it.
    screen.SetSize(static_cast<int>(c.wokenOn.x), static_cast<int>(c.wokenOn.y));
    const FileTextAssets files("assets");
    TemplateLibrary library(files, rt.templates());
    const GameObject* templ = Templates::Get("hud/stick");
    ASSERT_NE(templ, nullptr);
    auto* control = Instantiate(*templ)->GetComponent<Control>();
    ASSERT_NE(control, nullptr);
    // A full frame on the first size, so that the later rows really change the screen under a
    // running stick.
    rt.Step();
    screen.SetSize(static_cast<int>(c.pressedOn.x), static_cast<int>(c.pressedOn.y));
    control->ShowStick(0.f);
    // Inside every pressedOn screen, the lowest being 720 high, so clamping does not shift the
    // point.
    const Vec2 at{500.f, 300.f};
    input.BeginFrame();
    input.TouchDown(1, at);
    rt.Step();
    // Measured in screen pixels, not canvas units, so the comparison with the finger holds at
    // whatever scale the canvas has.
    const std::optional<UiRect> base = UiLayout::ScreenRect(*control->area, c.pressedOn);
    ASSERT_TRUE(base.has_value());
    EXPECT_NEAR(base->center().x, at.x, 1e-3f);
    EXPECT_NEAR(base->center().y, at.y, 1e-3f);
  }
}

}  // namespace
}  // namespace hatch
