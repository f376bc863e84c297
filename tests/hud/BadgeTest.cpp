/*
 * Checks the number badge, the fill bar and the floating delta text they share, on small
 * hierarchies built in code, with time moved by hand so that tweens can be caught midway. The
 * helpers assemble a template, instantiate it and return the playing copy, on which a test calls
 * Set, Add, Show or Hide, advances the runtime and reads texts, colours, sizes and positions back.
 * Expected moments follow from the components' default durations, so changing a default shifts the
 * times used here. The last test leaves the helpers aside and loads the authored templates, to
 * prove that their references survive instantiation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "hud/DeltaText.h"
#include "hud/Level.h"
#include "hud/Progress.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/FileTextAssets.h"
#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/time/Runtime.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

// Alpha is left out because the fade animates it; tests that care about opacity compare it
// separately.
bool Same(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Badges and bars built in the template store the way they are authored, then instantiated
// into the playing scene, so that they wake up wired.
class BadgeTest : public ::testing::Test {
 protected:
  // The Localization instance is static and outlives a test, so it is cleared on both sides: a
  // translation set by one test can't change the captions of the next.
  BadgeTest() { Localization::SetInstance(nullptr); }
  ~BadgeTest() override { Localization::SetInstance(nullptr); }

  GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = rt.templates().CreateObject(name);
    child->transform().SetParent(&parent->transform(), false);
    return child;
  }
  // The text gets a position other than zero, so a test can tell a return to the authored place
  // from a reset to the origin.
  DeltaText* MakeDeltaIn(GameObject* parent) {
    GameObject* object = Child(parent, "Delta");
    object->transform().SetLocalPosition(kDeltaAt);
    auto* delta = object->AddComponent<DeltaText>();
    delta->label = object->AddComponent<WorldText>();
    return delta;
  }
  // Returns the instantiated copy, not the template. The references set here point at template
  // parts, and Instantiate has to redirect them to the copy's own children. The delta text is
  // already hidden when this returns.
  Level* MakeLevel() {
    GameObject* root = rt.templates().CreateObject("Badge");
    auto* level = root->AddComponent<Level>();
    level->back = Child(root, "Back")->AddComponent<SpriteRenderer>();
    level->valueLabel = Child(root, "Value")->AddComponent<WorldText>();
    level->label = Child(root, "Caption")->AddComponent<WorldText>();
    level->deltaLabel = MakeDeltaIn(root);
    return Instantiate(*level);
  }
  // The back's size and opacity are set before Instantiate, because the bar takes its authored
  // opacity from there as it wakes and the fills are measured against that width. Set comes after,
  // on the copy. It draws the value but leaves the bar hidden, so tests start from an invisible
  // bar.
  Progress* MakeBar(int value, int max) {
    GameObject* root = rt.templates().CreateObject("Bar");
    auto* bar = root->AddComponent<Progress>();
    bar->back = Child(root, "Back")->AddComponent<SpriteRenderer>();
    bar->back->size = {2.f, 0.25f};
    bar->back->color.a = kBackAlpha;
    bar->middle = Child(root, "Middle")->AddComponent<SpriteRenderer>();
    bar->front = Child(root, "Front")->AddComponent<SpriteRenderer>();
    bar->valueLabel = Child(root, "Value")->AddComponent<WorldText>();
    bar->deltaLabel = MakeDeltaIn(root);
    Progress* made = Instantiate(*bar);
    made->Set(value, max);
    return made;
  }
  // The filled fraction is the layer's width over the back's: a bar at 3/4 with a back 2 wide has
  // a layer 1.5 wide, giving 0.75. Each call also checks that the layer is as tall as the back, so
  // filling may change the width alone.
  static float Fill(const Progress& bar, const Ref<SpriteRenderer>& layer) {
    EXPECT_FLOAT_EQ(layer->size.y, bar.back->size.y);
    return layer->size.x / bar.back->size.x;
  }

  static constexpr Vec3 kDeltaAt{0.f, -0.5f, 0.f};
  // Below 1 on purpose, so that a fade restoring full opacity instead of the authored one is
  // caught.
  static constexpr float kBackAlpha = 0.6f;
  Runtime rt;
  LogCapture log;
};

// ---- DeltaText ------------------------------------------------------------------------

TEST_F(BadgeTest, DeltaTextAddsUpSameSignAndRestartsOnASignChange) {
  // In the second row 2 and 3 add up to 5, then -1 has the other sign, so the sum starts again at
  // -1 instead of going to +4. The prefix goes before the sign.
  const struct {
    std::vector<int> deltas;
    std::string prefix;
    const char* text;
    bool negative;
  } rows[] = {
      {{2, 3}, "", "+5", false},
      {{2, 3, -1}, "", "-1", true},
      {{-4, -6}, "", "-10", true},
      {{-4, 7}, "", "+7", false},
      {{5}, "<sprite=0>", "<sprite=0>+5", false},
      {{-2}, "<sprite=1>", "<sprite=1>-2", true},
  };
  for (const auto& row : rows) {
    // A new badge for each row, so no running sum carries over from the row before.
    DeltaText* delta = MakeLevel()->deltaLabel.get();
    delta->prefix = row.prefix;
    for (int d : row.deltas) {
      delta->Show(d);
      // A few frames pass between changes, far less than the show lasts, so the next change meets
      // a text that is still up and can add to it.
      rt.StepFrames(5);
    }
    EXPECT_EQ(delta->label->text, row.text);
    EXPECT_TRUE(Same(delta->label->color, row.negative ? delta->minus : delta->plus)) << row.text;
    EXPECT_EQ(delta->label->color.a, 1.f);
    EXPECT_TRUE(delta->gameObject().activeSelf());
    // prev keeps the last single change, not the sum: 3 after 2 and 3, while the text says +5.
    EXPECT_EQ(delta->prev, row.deltas.back());
  }
}

TEST_F(BadgeTest, DeltaTextDriftsOnceAndFadesShowTimeAfterTheLatestChange) {
  DeltaText* delta = MakeLevel()->deltaLabel.get();
  EXPECT_FALSE(delta->gameObject().activeSelf());  // hidden from creation
  const float driftEnd = kDeltaAt.y + delta->move.y;

  delta->Show(2);
  rt.Advance(0.625f);  // half of showTime + fadeTime
  EXPECT_NEAR(delta->transform().localPosition().y, kDeltaAt.y + delta->move.y / 2, 0.02f);
  // The second Show comes 0.825 s after the first. A further 0.75 s makes 1.575 s from the first,
  // past the 1.25 s drift, but 0.75 s from the second, so the text has arrived and is still
  // opaque.
  rt.Advance(0.2f);
  delta->Show(3);  // extends the show; the drift goes on, not again
  rt.Advance(0.75f);
  EXPECT_NEAR(delta->transform().localPosition().y, driftEnd, 1e-4f);
  EXPECT_EQ(delta->label->color.a, 1.f);
  rt.Advance(0.35f);  // 1.1 s after the latest change: fading
  EXPECT_GT(delta->label->color.a, 0.f);
  EXPECT_LT(delta->label->color.a, 1.f);
  EXPECT_NEAR(delta->transform().localPosition().y, driftEnd, 1e-4f);
  // Now 1.3 s after the latest change, past the 1.25 s of show and fade: the text hides, and its
  // sum, last change and position are reset for the next use.
  rt.Advance(0.2f);
  EXPECT_FALSE(delta->gameObject().activeSelf());
  EXPECT_EQ(delta->value, 0);
  EXPECT_EQ(delta->prev, 0);
  EXPECT_EQ(delta->transform().localPosition(), kDeltaAt);

  // A sign change puts the text back and drifts again from there.
  delta->Show(4);
  rt.Advance(0.5f);
  delta->Show(-1);
  EXPECT_EQ(delta->transform().localPosition(), kDeltaAt);
  // Half of the 1.25 s again, counted from the sign change: the half second of the earlier drift
  // doesn't count.
  rt.Advance(0.625f);
  EXPECT_NEAR(delta->transform().localPosition().y, kDeltaAt.y + delta->move.y / 2, 0.02f);
}

TEST_F(BadgeTest, DeltaTextSwitchedOffMidShowStartsAfreshNextTime) {
  Level* level = MakeLevel();
  DeltaText& onBadge = *level->deltaLabel;
  level->Add(3);
  rt.Advance(0.3f);
  level->Hide();
  // Showing the badge again must not bring back the interrupted delta text, which is a child with
  // its own active state.
  level->Show();
  EXPECT_FALSE(onBadge.gameObject().activeSelf());
  EXPECT_EQ(onBadge.value, 0);
  EXPECT_EQ(onBadge.transform().localPosition(), kDeltaAt);
  level->Add(2);
  // The 3 from before the hide is forgotten; a sum that survived would read "+5".
  EXPECT_EQ(onBadge.label->text, "+2");

  // A pooled bar hidden as its item breaks, used again.
  Progress* bar = MakeBar(3, 3);
  bar->Add(-3);
  rt.Advance(0.2f);
  bar->Hide();
  bar->Set(3, 3);
  bar->Add(-1);
  // The same rule on the bar: "-1", not "-4" with the earlier loss added.
  EXPECT_EQ(bar->deltaLabel->label->text, "-1");

  level->Add(1);
  DestroyImmediate(&level->gameObject());  // mid-show
  // Runs well past the end of the destroyed text's show, so a tween left behind would touch a dead
  // object here. There is nothing to assert beyond getting through.
  rt.Advance(2.f);
}

// ---- Level ----------------------------------------------------------------------------

TEST_F(BadgeTest, LevelAddNeverGoesBelowOneAndShowsTheRequestedDelta) {
  // The level is clamped but the delta is not: 3 with -10 gives level 1, while the text and the
  // listeners get the full -10. A delta of 0 shows no text and reports nothing.
  const struct {
    int start, delta, level;
    const char* deltaText;  // null: no delta text
    bool negative;
  } rows[] = {
      {3, -10, 1, "-10", true}, {3, -2, 1, "-2", true},    {3, -1, 2, "-1", true},
      {3, 4, 7, "+4", false},   {1, 0, 1, nullptr, false}, {5, 0, 5, nullptr, false},
  };
  for (const auto& row : rows) {
    Level* level = MakeLevel();
    std::vector<int> changes;
    level->onChange.AddListener([&changes](int d) { changes.push_back(d); });
    level->Set(row.start);
    level->Add(row.delta);
    EXPECT_EQ(level->value(), row.level) << row.start << " " << row.delta;
    EXPECT_EQ(level->valueLabel->text, std::to_string(row.level));
    DeltaText& delta = *level->deltaLabel;
    EXPECT_EQ(delta.gameObject().activeSelf(), row.deltaText != nullptr);
    if (row.deltaText) {
      EXPECT_EQ(delta.label->text, row.deltaText);
      EXPECT_TRUE(Same(delta.label->color, row.negative ? delta.minus : delta.plus));
      // The leading 0 comes from Set, which notifies listeners too; Add then reports the requested
      // delta.
      EXPECT_EQ(changes, (std::vector<int>{0, row.delta}));
    } else {
      EXPECT_EQ(changes, std::vector<int>{0});
    }
  }
}

TEST_F(BadgeTest, LevelSetShowsNoDeltaAndReportsZero) {
  Level* level = MakeLevel();
  std::vector<int> changes;
  const int id = level->onChange.AddListener([&changes](int d) { changes.push_back(d); });
  level->Set(12);
  level->Set(4);
  EXPECT_EQ(level->value(), 4);
  EXPECT_EQ(level->valueLabel->text, "4");
  EXPECT_FALSE(level->deltaLabel->gameObject().activeSelf());
  EXPECT_EQ(changes, (std::vector<int>{0, 0}));
  level->onChange.RemoveListener(id);
  level->Add(2);
  // Still two entries: after RemoveListener the Add of 2 reaches nobody here.
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(BadgeTest, LevelCaptionIsTranslated) {
  auto* localization = GameObject::Create("Localization")->AddComponent<Localization>();
  localization->languages = {Language::English, Language::Russian};
  localization->test = true;
  localization->testLanguage = Language::Russian;
  localization->InitialiseFromText("Context,English,Russian\ncaption,level,Уровень\n");
  // The instance has to be in place before MakeLevel, since the caption is translated as the badge
  // is created.
  Localization::SetInstance(localization);
  EXPECT_EQ(MakeLevel()->label->text, "Уровень");

  // The instance is cleared before its object is destroyed, so the next badge can't reach a dead
  // one. Without an instance the caption falls back to "Level" and a warning is logged.
  Localization::SetInstance(nullptr);
  localization->gameObject().SetActive(false);
  DestroyImmediate(&localization->gameObject());
  EXPECT_EQ(MakeLevel()->label->text, "Level");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No translation: Level"));
}

TEST_F(BadgeTest, LevelColourTellsLesserFromGreater) {
  Level* level = MakeLevel();
  level->lesser = {0.1f, 0.8f, 0.2f, 1.f};
  level->greater = {0.9f, 0.1f, 0.1f, 1.f};
  // The repeated true proves that the colour can change back, not just away from the first one.
  for (bool isLesser : {true, false, true}) {
    level->SetColor(isLesser);
    EXPECT_EQ(level->back->color, isLesser ? level->lesser : level->greater);
  }
}

TEST_F(BadgeTest, LevelHeightAndFlipCompleteWhatRunsBeforeMoving) {
  Level* level = MakeLevel();
  Transform& badge = level->transform();
  // The tilt on x and z is there to show that Flip turns the badge about y alone and keeps the
  // other two angles.
  badge.SetLocalEulerAngles({10.f, 30.f, 5.f});

  level->SetHeight(2.f);
  rt.Advance(0.25f);
  EXPECT_GT(badge.localPosition().y, 0.2f);
  EXPECT_LT(badge.localPosition().y, 1.8f);
  level->SetHeight(3.f);  // the first move jumps to its end
  EXPECT_FLOAT_EQ(badge.localPosition().y, 2.f);
  rt.Advance(0.25f);
  level->Flip(90.f, false);  // completes the second move, turns at once
  EXPECT_FLOAT_EQ(badge.localPosition().y, 3.f);
  testing::ExpectNear(badge.localEulerAngles(), {10.f, 90.f, 5.f}, 1e-3f);

  level->Flip(150.f, true);
  // From 90 to 150 degrees; the bounds lie 5 degrees inside each end, so they prove a turn under
  // way without fixing its easing.
  rt.Advance(0.25f);
  const float halfway = badge.localEulerAngles().y;
  EXPECT_GT(halfway, 95.f);
  EXPECT_LT(halfway, 145.f);
  rt.Advance(0.3f);
  testing::ExpectNear(badge.localEulerAngles(), {10.f, 150.f, 5.f}, 1e-3f);
}

TEST_F(BadgeTest, HiddenLevelCompletesItsTweensAndHidesItsObject) {
  Level* level = MakeLevel();
  level->SetHeight(2.f);
  rt.Advance(0.1f);
  level->Hide();
  EXPECT_FALSE(level->gameObject().activeSelf());
  // The move was 0.1 s old, so a height of 2 can only come from Hide finishing it. The bar behaves
  // differently: hiding it drops its animation where it stands.
  EXPECT_FLOAT_EQ(level->transform().localPosition().y, 2.f);
  level->Show();
  EXPECT_TRUE(level->gameObject().activeSelf());
  // Time runs on after the badge is shown again, to prove that no leftover move shifts it from its
  // height.
  rt.Advance(1.f);
  EXPECT_FLOAT_EQ(level->transform().localPosition().y, 2.f);
}

// ---- Progress -------------------------------------------------------------------------

TEST_F(BadgeTest, ProgressSetDrawsAtOnceAndKeepsVisibility) {
  Progress* bar = MakeBar(3, 4);
  EXPECT_FALSE(bar->gameObject().activeSelf());  // hidden from creation
  EXPECT_FLOAT_EQ(bar->backAlpha, kBackAlpha);
  EXPECT_EQ(bar->valueLabel->text, "3/4");
  EXPECT_FLOAT_EQ(Fill(*bar, bar->middle), 0.75f);
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), 0.75f);
  bar->Show();
  bar->Set(1, 8);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_EQ(bar->valueLabel->text, "1/8");
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), 0.125f);
}

TEST_F(BadgeTest, ProgressRefusesANegativeMaximumAndDrawsAZeroOneEmpty) {
  Progress* bar = MakeBar(3, 4);
  // The call is refused as a whole: the value 2 would be valid alone, but it isn't taken either,
  // and the text stays as it was.
  bar->Set(2, -5);
  EXPECT_EQ(bar->value(), 3);
  EXPECT_EQ(bar->max(), 4);
  EXPECT_EQ(bar->valueLabel->text, "3/4");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Progress on Bar: the maximum -5 is below 0; kept 3/4"));

  // 0/0 has no ratio, so an empty fill is expected. The comparison with 0 would fail on NaN too,
  // here and after the animated Add below.
  bar->Set(0, 0);
  EXPECT_EQ(Fill(*bar, bar->front), 0.f);
  bar->Add(-1);
  rt.Advance(0.6f);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Fill(*bar, bar->front), 0.f);
  EXPECT_EQ(Fill(*bar, bar->middle), 0.f);
}

// The last row is the one that shows nothing: a loss on an empty bar changes no value but still
// brings up the bar and its "-1", whereas a delta of 0 starts no animation and leaves the bar
// hidden.
TEST_F(BadgeTest, ProgressAddClampsAndShowsTheRequestedDelta) {
  const struct {
    int start, delta, value;
    const char* label;
    const char* deltaText;  // null: nothing shown
  } rows[] = {
      {5, 8, 10, "10/10", "+8"}, {5, -8, 0, "0/10", "-8"},   {5, -2, 3, "3/10", "-2"},
      {0, -1, 0, "0/10", "-1"},  {5, 0, 5, "5/10", nullptr},
  };
  for (const auto& row : rows) {
    Progress* bar = MakeBar(row.start, 10);
    bar->Add(row.delta);
    EXPECT_EQ(bar->value(), row.value) << row.start << " " << row.delta;
    EXPECT_EQ(bar->valueLabel->text, row.label);
    EXPECT_EQ(bar->gameObject().activeSelf(), row.deltaText != nullptr);
    EXPECT_EQ(bar->adding.IsActive(), row.deltaText != nullptr);
    if (row.deltaText) {
      EXPECT_EQ(bar->deltaLabel->label->text, row.deltaText);
    }
    // Long enough for both fills, which take 0.25 s each, one after the other.
    rt.Advance(0.6f);
    EXPECT_FLOAT_EQ(Fill(*bar, bar->front), row.value / 10.f);
    EXPECT_FLOAT_EQ(Fill(*bar, bar->middle), row.value / 10.f);
  }
}

// The layers move in turn, 0.25 s each. For +3 the middle goes from 0.5 to 0.8 while the front
// waits at 0.5, then the front follows; for -3 the front drops to 0.2 first and the middle trails.
// The samples at 0.125 s and 0.375 s fall halfway through the first and the second move.
TEST_F(BadgeTest, ProgressGainMovesMiddleFirstAndLossMovesFrontFirst) {
  const struct {
    int delta;
    bool middleFirst;
  } rows[] = {{3, true}, {1, true}, {-3, false}, {-1, false}};
  for (const auto& row : rows) {
    Progress* bar = MakeBar(5, 10);
    const float end = (5 + row.delta) / 10.f;
    const Ref<SpriteRenderer>& first = row.middleFirst ? bar->middle : bar->front;
    const Ref<SpriteRenderer>& second = row.middleFirst ? bar->front : bar->middle;
    bar->Add(row.delta);
    rt.Advance(0.125f);
    const float moving = Fill(*bar, first);
    // Away from both the start and the end means in motion; the exact value would depend on the
    // easing.
    EXPECT_GT(std::abs(moving - 0.5f), 0.f) << row.delta;
    EXPECT_GT(std::abs(moving - end), 0.f) << row.delta;
    EXPECT_FLOAT_EQ(Fill(*bar, second), 0.5f) << row.delta;
    rt.Advance(0.25f);
    EXPECT_FLOAT_EQ(Fill(*bar, first), end) << row.delta;
    EXPECT_GT(std::abs(Fill(*bar, second) - 0.5f), 0.f) << row.delta;
    EXPECT_GT(std::abs(Fill(*bar, second) - end), 0.f) << row.delta;
  }
}

TEST_F(BadgeTest, ProgressStaysShowTimeThenFadesAndHides) {
  Progress* bar = MakeBar(5, 10);
  bar->Add(-2);
  // The whole course is 0.5 s of fills, 1 s of showTime and 0.25 s of fade, so the fade runs from
  // 1.5 s to 1.75 s.
  rt.Advance(1.4f);  // both fills (0.5 s) and most of showTime
  EXPECT_FLOAT_EQ(bar->back->color.a, kBackAlpha);
  EXPECT_EQ(bar->front->color.a, 1.f);
  rt.Advance(0.225f);  // halfway through the fade
  // The back fades in proportion to its authored opacity, from 0.6 through about 0.3, while the
  // other parts go from 1 through about 0.5.
  EXPECT_NEAR(bar->back->color.a, kBackAlpha / 2, 0.1f);
  for (float alpha : {bar->middle->color.a, bar->front->color.a, bar->valueLabel->color.a})
    EXPECT_NEAR(alpha, 0.5f, 0.1f);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  rt.Advance(0.2f);
  EXPECT_FALSE(bar->gameObject().activeSelf());

  bar->Add(1);  // shown again at the authored opacity
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar->back->color.a, kBackAlpha);
  for (float alpha : {bar->middle->color.a, bar->front->color.a, bar->valueLabel->color.a})
    EXPECT_EQ(alpha, 1.f);
}

TEST_F(BadgeTest, SecondProgressAddStartsFromTheAppliedValue) {
  Progress* bar = MakeBar(10, 10);
  bar->Add(-4);
  rt.Advance(0.1f);
  ASSERT_GT(Fill(*bar, bar->front), 0.6f);  // still on its way down to 0.6
  bar->Add(-2);
  // One step is enough to see the front jump to 0.6, the end of the first loss, before it sets out
  // for 0.4. The value text and the summed "-6" are already final.
  rt.Step();
  EXPECT_LE(Fill(*bar, bar->front), 0.6f);
  EXPECT_GT(Fill(*bar, bar->front), 0.4f);
  EXPECT_EQ(bar->valueLabel->text, "4/10");
  EXPECT_EQ(bar->deltaLabel->label->text, "-6");
  rt.Advance(0.6f);
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), 0.4f);
  EXPECT_FLOAT_EQ(Fill(*bar, bar->middle), 0.4f);
  // The first animation would have hidden the bar 1.75 s after its start.
  rt.Advance(1.1f);
  // By now more than 1.8 s have passed since the first Add but little over 1.7 s since the second,
  // so the bar still being up proves that the second Add replaced the first one's hiding.
  EXPECT_TRUE(bar->gameObject().activeSelf());
  rt.Advance(0.2f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(BadgeTest, HiddenProgressDropsItsAnimationWithoutCompletingIt) {
  Progress* bar = MakeBar(10, 10);
  bar->Add(-5);
  rt.Advance(0.1f);
  const float front = Fill(*bar, bar->front);
  bar->Hide();
  EXPECT_FALSE(bar->adding.IsActive());
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), front);
  // A loss moves the front first, so after 0.1 s the middle hasn't left the full width; completing
  // the animation would have put both at 0.5.
  EXPECT_FLOAT_EQ(Fill(*bar, bar->middle), 1.f);
  bar->Show();
  // Well past the 1.75 s of a full course: a bar brought up by Show has no timer to hide it, and
  // the dropped fill doesn't resume.
  rt.Advance(3.f);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), front);
  EXPECT_EQ(bar->front->color.a, 1.f);
}

TEST_F(BadgeTest, ProgressFacesTheCameraWhenShownWithoutTracking) {
  GameObject* eye = GameObject::Create("Main Camera");
  // The tag marks this as the main camera, and it must be turned before Add, because the bar takes
  // its rotation at the moment it is shown.
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  eye->transform().SetEulerAngles({30.f, 45.f, 0.f});
  Progress* bar = MakeBar(5, 10);
  bar->Add(-1);
  // The absolute value matters because a quaternion and its negative are the same rotation, with a
  // dot product of 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(bar->transform().rotation(), eye->transform().rotation())), 1.f,
              1e-5f);
  const Quat shown = bar->transform().rotation();
  eye->transform().SetEulerAngles({10.f, 0.f, 0.f});
  rt.Advance(0.5f);
  // Exact equality, since the bar must not have been turned at all after the camera moved.
  EXPECT_EQ(bar->transform().rotation(), shown);
}

// ---- authored templates ---------------------------------------------------------------

TEST_F(BadgeTest, AuthoredTemplatesAreWiredToTheirOwnParts) {
  // The path is relative, so the test has to run from the directory that holds assets.
  FileTextAssets files("assets");
  TemplateLibrary library(files, rt.templates());
  for (const char* name : {"hud/level_badge", "hud/progress_bar"}) {
    ASSERT_NE(library.Load(name).root, nullptr) << library.Load(name).problem;
    EXPECT_TRUE(library.ErrorsOf(name).empty()) << name;
  }
  GameObject* badge = Instantiate(*library.Load("hud/level_badge").root);
  Level* level = badge->GetComponent<Level>();
  ASSERT_NE(level, nullptr);
  // Being a child of the instance is the point: a reference still aimed at the template's part
  // would not be null, yet it would change an object outside the scene.
  for (Component* part :
       std::vector<Component*>{level->back.get(), level->valueLabel.get(), level->label.get(),
                               level->deltaLabel.get(), level->deltaLabel->label.get()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->transform().IsChildOf(badge->transform()));
  }
  EXPECT_EQ(level->label->text, "Level");
  level->Add(-10);
  EXPECT_EQ(level->deltaLabel->label->text, "-10");

  GameObject* barObject = Instantiate(*library.Load("hud/progress_bar").root);
  Progress* bar = barObject->GetComponent<Progress>();
  ASSERT_NE(bar, nullptr);
  for (Component* part :
       std::vector<Component*>{bar->back.get(), bar->middle.get(), bar->front.get(),
                               bar->valueLabel.get(), bar->deltaLabel.get()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->transform().IsChildOf(barObject->transform()));
  }
  EXPECT_FALSE(barObject->activeSelf());
  bar->Set(8, 8);
  bar->Add(-2);
  rt.Advance(0.6f);
  EXPECT_EQ(bar->valueLabel->text, "6/8");
  // 8 - 2 = 6 of 8, reached by the front after its own 0.25 s.
  EXPECT_FLOAT_EQ(Fill(*bar, bar->front), 0.75f);
  // Comes from the badge's caption, as the fixture leaves no Localization instance to translate
  // it.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No translation: Level"));
}

}  // namespace
}  // namespace hatch
