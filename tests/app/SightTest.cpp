/*
 * Puts a button of a given name in the middle of the screen, spoils it in one way per table row,
 * and checks whether `Sight::Look` offers it as `dismiss`. The rows share one canvas and
 * raycaster, so each pass must undo its change before the next.
 */
#include "app/autoplay/Sight.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "tests/ui/UiFixture.h"

namespace hatch {
namespace {

// A popup's button at the centre of the 1080 × 1920 screen: the bot sees it where a tap would
// reach it, and not when a tap there would go elsewhere.
class SeenButtons : public ::testing::Test, protected testing::UiFixture {
 protected:
  GameObject& Popup(const char* name) {
    GameObject& object =
        Element(name, canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    object.AddComponent<Button>();
    return object;
  }
};

TEST_F(SeenButtons, ADecliningButtonIsSeenOnlyWhereATapReachesIt) {
  struct Case {
    const char* what;
    const char* name;
    // Empty where the name alone decides the outcome.
    std::function<void(GameObject&)> change;
    bool seen;
  };
  const Case cases[] = {
      {"a close button", "CloseButton", {}, true},
      {"a no button", "No", {}, true},
      {"a buy button declines nothing", "Buy", {}, false},
      {"not interactable", "Close",
       [](GameObject& b) { b.GetComponent<Button>()->interactable = false; }, false},
      {"scaled to nothing while it pops in", "Close",
       [](GameObject& b) { b.transform().SetLocalScale(Vec3(0.f)); }, false},
      {"its canvas takes no taps", "Close", [this](GameObject&) { raycaster.SetEnabled(false); },
       false},
      {"covered by a screen drawn over it", "Close",
       [this](GameObject&) {
         GameObject& cover = *GameObject::Create("Cover");
         cover.AddComponent<Canvas>()->sortingOrder = 1;
         // The cover is a separate canvas, so it needs its own raycaster to catch taps.
         cover.AddComponent<GraphicRaycaster>();
         Element("Backdrop", cover.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {2000, 3000});
       },
       false},
  };
  for (const Case& c : cases) {
    GameObject& button = Popup(c.name);
    // Calling an empty std::function would throw.
    if (c.change) c.change(button);
    Idle();
    const std::optional<Vec2> dismiss = Sight::Look({}).dismiss;
    EXPECT_EQ(dismiss.has_value(), c.seen) << c.what;
    if (dismiss) {
      EXPECT_EQ(*dismiss, Vec2(540.f, 960.f)) << c.what;
    }
    Destroy(&button);
    // The cover is not a child of the button, so it outlives it.
    if (GameObject* cover = Scene::Current().Find("Cover")) Destroy(cover);
    // Left disabled, the raycaster would hide the button in the covered row too, which would then
    // pass without testing the cover.
    raycaster.SetEnabled(true);
    Idle();
  }
}

}  // namespace
}  // namespace hatch
