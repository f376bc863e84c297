/*
 * Each case puts one component on a fresh game object, starts a linear one second tween on it, and
 * hands back the component with a lambda that turns the tweened value into progress from 0 to 1.
 * One shared test body can therefore check every kind against the same numbers: it reads the
 * progress half way, kills the tween through the component, and checks that nothing moves
 * afterwards. A separate test covers a bare float, which has no component to be killed by and is
 * tied to a game object with a link instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace hatch {
namespace {

// A tween of a component: what it is killed by, and a reading of it that runs from 0 at
// the start to 1 at the end.
struct Started {
  // Must be the very component the tween was made on, since the test passes it to Tweens::Kill and
  // expects exactly one tween to go.
  Object* target;
  // Holds a reference to the component, so it may be called only while the component is alive.
  std::function<float()> read;
};

struct ComponentCase {
  // Used as the test's name suffix, so GoogleTest needs it unique in the suite and made of ASCII
  // letters and digits.
  std::string name;
  std::function<Started(GameObject&)> start;
};

class ComponentTweens : public ::testing::TestWithParam<ComponentCase> {};

// Thirty frames at 60 a second are half of the tween's one second, hence 0.5. The second thirty
// would carry the reading on to 1 if the kill had not taken hold.
TEST_P(ComponentTweens, ReachTheirEndAndAreKilledThroughTheComponent) {
  Runtime rt;
  GameObject* o = GameObject::Create("o");
  const Started started = GetParam().start(*o);
  rt.StepFrames(30);
  EXPECT_NEAR(started.read(), 0.5f, 1e-4f);
  EXPECT_EQ(Tweens::Kill(started.target), 1);
  rt.StepFrames(30);
  EXPECT_NEAR(started.read(), 0.5f, 1e-4f);
}

// Every case starts at 0 (or its start) and goes linearly over 1 s.
template <class C>
C& Make(GameObject& o) {
  return *o.AddComponent<C>();
}
// The midpoint check depends on this: only with a linear ease does half the time surely give half
// the value. Cases drop the returned handle, and the tween plays on without it.
Tween Linear(Tween t) {
  return t.SetEase(Ease::Linear);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ComponentTweens,
    ::testing::Values(
        ComponentCase{"FadeImage",
                      [](GameObject& o) {
                        auto& image = Make<Image>(o);
                        image.color = {1, 1, 1, 0};
                        Linear(Tweens::Fade(image, 1.f, 1.f));
                        // The captured name is itself a reference, so the lambda binds to the
                        // component and stays usable after this function returns.
                        return Started{&image, [&image] { return image.color.a; }};
                      }},
        ComponentCase{"ColorLabel",
                      [](GameObject& o) {
                        auto& label = Make<Label>(o);
                        label.color = {0, 0, 0, 1};
                        Linear(Tweens::Color(label, Color{1, 0, 0, 1}, 1.f));
                        return Started{&label, [&label] { return label.color.r; }};
                      }},
        ComponentCase{"FadeSprite",
                      [](GameObject& o) {
                        auto& sprite = Make<SpriteRenderer>(o);
                        sprite.color.a = 1.f;
                        Linear(Tweens::Fade(sprite, 0.f, 1.f));
                        // The fade runs down from 1 to 0, so the reading is flipped to rise: alpha
                        // 0.5 at half time reads as 1 - 0.5 = 0.5.
                        return Started{&sprite, [&sprite] { return 1.f - sprite.color.a; }};
                      }},
        ComponentCase{"ColorSprite",
                      [](GameObject& o) {
                        auto& sprite = Make<SpriteRenderer>(o);
                        sprite.color = {0, 0, 0, 1};
                        Linear(Tweens::Color(sprite, Color{0, 1, 0, 1}, 1.f));
                        return Started{&sprite, [&sprite] { return sprite.color.g; }};
                      }},
        ComponentCase{"SizeSprite",
                      [](GameObject& o) {
                        auto& sprite = Make<SpriteRenderer>(o);
                        sprite.size = {0, 1};
                        Linear(Tweens::Size(sprite, Vec2(2, 1), 1.f));
                        // Only x travels, from 0 to 2, so it is divided by 2; y starts and ends at
                        // 1.
                        return Started{&sprite, [&sprite] { return sprite.size.x / 2.f; }};
                      }},
        ComponentCase{"FadeWorldText",
                      [](GameObject& o) {
                        auto& text = Make<WorldText>(o);
                        text.color.a = 0.f;
                        Linear(Tweens::Fade(text, 1.f, 1.f));
                        return Started{&text, [&text] { return text.color.a; }};
                      }},
        ComponentCase{"ColorWorldText",
                      [](GameObject& o) {
                        auto& text = Make<WorldText>(o);
                        text.color = {0, 0, 0, 1};
                        Linear(Tweens::Color(text, Color{0, 0, 1, 1}, 1.f));
                        return Started{&text, [&text] { return text.color.b; }};
                      }},
        ComponentCase{"FillImage",
                      [](GameObject& o) {
                        auto& image = Make<Image>(o);
                        image.fillAmount = 0.f;
                        Linear(Tweens::Fill(image, 1.f, 1.f));
                        return Started{&image, [&image] { return image.fillAmount; }};
                      }},
        ComponentCase{"SizeRect",
                      [](GameObject& o) {
                        auto& rect = Make<RectTransform>(o);
                        rect.sizeDelta = {100, 0};
                        Linear(Tweens::Size(rect, Vec2(100, 50), 1.f));
                        // Width is 100 at both ends. Height goes from 0 to 50, so 25 half way
                        // reads as 0.5.
                        return Started{&rect, [&rect] { return rect.sizeDelta.y / 50.f; }};
                      }},
        ComponentCase{"AnchoredPositionRect",
                      [](GameObject& o) {
                        auto& rect = Make<RectTransform>(o);
                        Linear(Tweens::AnchoredPosition(rect, Vec2(-40, 0), 1.f));
                        // No start is set, so this counts on a new rect being anchored at x = 0:
                        // -20 / -40 = 0.5 half way.
                        return Started{&rect, [&rect] { return rect.anchoredPosition.x / -40.f; }};
                      }},
        ComponentCase{
            "FieldOfView",
            [](GameObject& o) {
              auto& camera = Make<Camera>(o);
              camera.fieldOfView = 20.f;
              Linear(Tweens::FieldOfView(camera, 60.f, 1.f));
              // The start is not 0 here, so it is subtracted first: half way the field of view is
              // 40, and (40 - 20) / 40 = 0.5.
              return Started{&camera, [&camera] { return (camera.fieldOfView - 20.f) / 40.f; }};
            }},
        ComponentCase{
            "OrthographicSize",
            [](GameObject& o) {
              auto& camera = Make<Camera>(o);
              camera.orthographicSize = 0.f;
              Linear(Tweens::OrthographicSize(camera, 8.f, 1.f));
              return Started{&camera, [&camera] { return camera.orthographicSize / 8.f; }};
            }},
        ComponentCase{"Glow",
                      [](GameObject& o) {
                        auto& mesh = Make<MeshRenderer>(o);
                        Linear(Tweens::Glow(mesh, -0.5f, 1.f));
                        // The glow runs from an unset start, which must be 0, to a negative end;
                        // dividing by that end makes the reading positive, -0.25 / -0.5 = 0.5.
                        return Started{&mesh, [&mesh] { return mesh.glow() / -0.5f; }};
                      }}),
    [](const auto& info) { return info.param.name; });

TEST(FloatTween, TweensTheFloatAndEndsWithItsOwner) {
  Runtime rt;
  float glow = 0.f;
  // The tween writes through this pointer, so the float has to outlive it.
  Tweens::Float(&glow, 1.f, 1.f).SetEase(Ease::Linear);
  rt.StepFrames(30);
  EXPECT_NEAR(glow, 0.5f, 1e-4f);
  rt.StepFrames(30);
  EXPECT_EQ(glow, 1.f);

  GameObject* owner = GameObject::Create("owner");
  // This tween keeps the default ease, so its midpoint is not assumed; the value reached is
  // remembered and compared later.
  Tween t = Tweens::Float(&glow, 0.f, 1.f).SetLink(owner);
  rt.StepFrames(30);
  const float stopped = glow;
  // The owner goes half way through the tween, so the next thirty frames would finish the run to 0
  // if the link did not end it.
  DestroyImmediate(owner);
  rt.StepFrames(30);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(glow, stopped);
}

}  // namespace
}  // namespace hatch
