/*
 * Computes screen rectangles for UI elements from anchors, pivots, offsets and the canvas scale,
 * and then checks that pointer hits agree with them. Sizes are given in units of a 1080 × 1920
 * reference screen and become pixels through the canvas scale factor, with y growing upwards.
 * ScreenRect takes the screen size as an argument, while Raycast uses the current one, so tests
 * that change size call Screen first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"
#include "tests/ui/UiFixture.h"

namespace hatch {
namespace {

class Layout : public ::testing::Test, protected testing::UiFixture {};

// The assertion leaves only this helper when there is no rectangle, which keeps the lines below
// from reading an empty optional. The calling test goes on.
void ExpectRect(const std::optional<UiRect>& r, Vec2 min, Vec2 max) {
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->min.x, min.x, 1e-3f);
  EXPECT_NEAR(r->min.y, min.y, 1e-3f);
  EXPECT_NEAR(r->max.x, max.x, 1e-3f);
  EXPECT_NEAR(r->max.y, max.y, 1e-3f);
}

TEST_F(Layout, ScaleFactorMatchesWidthHeightOrABlend) {
  // The blend works on ratios, not on a plain average. A 2160 × 1920 screen has ratios 2 and 1 and
  // gives the square root of 2, not 1.5; 540 × 3840 has 0.5 and 2, which cancel out to 1.
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, 0.f, 1.f},   {{720, 1280}, 0.f, 2.f / 3.f}, {{1080, 2400}, 0.f, 1.f},
      {{1080, 2400}, 1.f, 1.25f}, {{2160, 1920}, 0.5f, 1.4142f}, {{540, 3840}, 0.5f, 1.f},
  };
  for (const Case& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-3f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  Screen(720, 1280);
  canvas.matchWidthOrHeight = 0.f;
  EXPECT_NEAR(canvas.scaleFactor(), 2.f / 3.f, 1e-5f);
}

TEST_F(Layout, AnchorsPivotsAndOffsetsPlaceRectanglesInPixels) {
  // A top bar stretched across the top, 200 units tall, 20 in from both sides.
  GameObject& bar = Element("bar", canvas.transform(), {0, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  auto& barRect = *bar.GetComponent<RectTransform>();
  // The anchors now span the parent's full width, so the offsets are insets from its left and
  // right edges.
  barRect.anchorMax = {1, 1};
  barRect.SetOffsetMin({20, -200});
  barRect.SetOffsetMax({-20, 0});
  // A badge at the bar's right end, pivot on its own right edge.
  GameObject& badge = Element("badge", bar.transform(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 40});

  const Vec2 screen(540, 960);  // half the reference: scale 0.5
  ExpectRect(UiLayout::ScreenRect(bar.transform(), screen), {10, 860}, {530, 960});
  // In reference units the bar's right end is at 1060, so the badge runs from 970 to 1050 across
  // and from 1800 to 1840 up. Scale 0.5 gives the pixels.
  ExpectRect(UiLayout::ScreenRect(badge.transform(), screen), {485, 900}, {525, 920});
  // Setting the maximum after the minimum must leave the minimum as it was.
  EXPECT_EQ(barRect.offsetMin(), Vec2(20, -200));
  EXPECT_EQ(barRect.offsetMax(), Vec2(-20, 0));

  // The Transform applies on top, about the pivot: offset, then scale.
  badge.transform().SetLocalPosition({-100, 0, 0});
  badge.transform().SetLocalScale(Vec3(0.5f));
  // Moving by -100 units shifts the right edge from 525 to 475. Halving the scale keeps that edge,
  // since the pivot is on it, and leaves 20 × 10 pixels.
  ExpectRect(UiLayout::ScreenRect(badge.transform(), screen), {455, 905}, {475, 915});
  // A group without a RectTransform fills its parent.
  GameObject& group = *GameObject::Create("group", &canvas.transform());
  ExpectRect(UiLayout::ScreenRect(group.transform(), screen), {0, 0}, {540, 960});
  // Outside any canvas there is no rectangle.
  EXPECT_FALSE(UiLayout::ScreenRect(GameObject::Create("loose")->transform(), screen));
}

TEST_F(Layout, RotationTurnsTheRectangleAboutItsPivot) {
  GameObject& bar = Element("bar", canvas.transform(), {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 20});
  bar.transform().SetLocalEulerAngles({0, 0, 90});
  // The pivot is the middle of the left edge, placed at the screen centre. A quarter turn makes
  // the bar stand upright from there: 200 up, and 10 to either side.
  ExpectRect(UiLayout::ScreenRect(bar.transform(), {1080, 1920}), {530, 960}, {550, 1160});
}

TEST_F(Layout, ATapFindsTheButtonAtEverySize) {
  // Bottom-right corner button, 40 units in from the right and 60 up.
  GameObject& button = Element("button", canvas.transform(), {1, 0}, {1, 0}, {-40, 60}, {200, 100});
  for (Vec2 size : {Vec2(1080, 1920), Vec2(720, 1280), Vec2(1242, 2688)}) {
    Screen(static_cast<int>(size.x), static_cast<int>(size.y));
    const float s = size.x / 1080.f;  // matching width
    // The left edge is 40 + 200 = 240 units from the right of the screen. At width 720 the factor
    // is 2/3, so it sits at 720 - 160 = 560.
    const Vec2 min(size.x - 240 * s, 60 * s), max(size.x - 40 * s, 160 * s);
    ExpectRect(UiLayout::ScreenRect(button.transform(), size), min, max);
    EventSystem& events = *EventSystem::current();
    EXPECT_EQ(events.Raycast((min + max) * 0.5f), button.GetComponent<Image>()) << size.x;
    EXPECT_EQ(events.Raycast(min + Vec2(1, 1)), button.GetComponent<Image>()) << size.x;
    // Two pixels outside must miss and one pixel inside must hit, so the hit area matches the
    // drawn rectangle closely at each size.
    EXPECT_EQ(events.Raycast(min - Vec2(2, 0)), nullptr) << size.x;
    EXPECT_EQ(events.Raycast(max + Vec2(0, 2)), nullptr) << size.x;
  }
}

TEST_F(Layout, HitsNeedAnActiveTargetAReceiverAndACanvas) {
  GameObject& panel =
      Element("panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  Image& image = *panel.GetComponent<Image>();
  EventSystem& events = *EventSystem::current();
  const Vec2 centre(540, 960);
  EXPECT_EQ(events.Raycast(centre), &image);

  // Each condition is switched off alone and restored before the next, so a miss can have only one
  // cause.
  image.raycastTarget = false;
  EXPECT_EQ(events.Raycast(centre), nullptr);
  image.raycastTarget = true;

  raycaster.SetEnabled(false);
  EXPECT_EQ(events.Raycast(centre), nullptr);
  raycaster.SetEnabled(true);

  canvas.SetEnabled(false);
  EXPECT_EQ(events.Raycast(centre), nullptr);
  canvas.SetEnabled(true);

  panel.SetActive(false);
  EXPECT_EQ(events.Raycast(centre), nullptr);
  panel.SetActive(true);

  // The object is still active and enabled here; a rectangle without area is enough to make it
  // miss.
  panel.transform().SetLocalScale(Vec3(0.f));  // popped down to nothing
  EXPECT_EQ(events.Raycast(centre), nullptr);
}

TEST_F(Layout, TheTopCanvasAndTheLastSiblingAreHitFirst) {
  GameObject& below =
      Element("below", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  GameObject& above =
      Element("above", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  EventSystem& events = *EventSystem::current();
  EXPECT_EQ(events.Raycast({540, 960}), above.GetComponent<Image>());
  // At x = 640 the point is outside the upper element, which ends at 590, but inside the lower
  // one, which ends at 740.
  EXPECT_EQ(events.Raycast({540 + 100, 960}), below.GetComponent<Image>());

  GameObject& popupObject = *GameObject::Create("Popup");
  auto& popup = *popupObject.AddComponent<Canvas>();
  popupObject.AddComponent<GraphicRaycaster>();
  popup.sortingOrder = 1;
  GameObject& cover =
      Element("cover", popupObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 1000});
  EXPECT_EQ(events.Raycast({540, 960}), cover.GetComponent<Image>());
  // On equal orders the canvas enabled last is on top.
  popup.sortingOrder = 0;
  EXPECT_EQ(events.Raycast({540, 960}), cover.GetComponent<Image>());
  // Enabling it again makes this canvas the most recent, which moves it above the popup although
  // both orders are equal.
  canvas.SetEnabled(false);
  canvas.SetEnabled(true);
  EXPECT_EQ(events.Raycast({540, 960}), above.GetComponent<Image>());
  // Puts the popup back on top by order. Without this the main canvas would already win, and the
  // check below would pass even if a disabled receiver still blocked taps.
  canvas.sortingOrder = -1;
  // A canvas whose receiver is off lets taps through.
  popupObject.GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(events.Raycast({540, 960}), above.GetComponent<Image>());
}

}  // namespace
}  // namespace hatch
