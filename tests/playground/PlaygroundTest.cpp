#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/Level.h"
#include "hud/Progress.h"
#include "hud/View.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiLayout.h"
#include "screens/Upgrade.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/ShippedScene.h"
#include "world/Food.h"
#include "world/Item.h"

namespace hatch {
namespace {

// The shipped scene on a 1080 × 1920 screen (canvas units are pixels), driven frame by
// frame as a player would: the game builds the playground world and the player in its egg.
class Playground : public testing::ShippedScene {
 protected:
  void SetUp() override {
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::active(), nullptr);
    ASSERT_NE(Game::active()->player, nullptr);
  }

  void Press(const char* key) {
    Frame([&] { input.KeyDown(key); });
    Frame([&] { input.KeyUp(key); });
  }
  void Click(Vec2 at) {
    Frame([&] {
      input.SetMousePosition(at);
      input.SetMouseButton(0, true);
    });
    Frame([&] { input.SetMouseButton(0, false); });
  }
  Vec2 ScreenPoint(const Transform& t) const {
    return Vec2(Camera::main()->WorldToScreenPoint(t.position()));
  }
  Transform& Part(const char* path) {
    Transform* part = rt.scene().Find("Playground")->transform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  Player& player() { return *Game::active()->player; }
  // Taps the upgrade screen's play button once it has grown in, then waits out the hatch
  // and the camera's pull-back.
  void PressPlayAndHatch() {
    rt.Advance(1.8f);
    const Transform& button = Game::active()->upgrade->play->transform();
    const std::optional<UiRect> rect = UiLayout::ScreenRect(button, Vec2(1080.f, 1920.f));
    ASSERT_TRUE(rect.has_value());
    Click(rect->center());
    rt.Advance(3.f);
  }
  // Holds the finger `drag` pixels from where it went down for `seconds`, then lifts it.
  void Drag(Vec2 drag, float seconds) {
    const Vec2 finger{540.f, 700.f};
    Frame([&] { input.TouchDown(1, finger); });
    Frame([&] { input.TouchMove(1, finger + drag); });
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) Frame();
    Frame([&] { input.TouchUp(1, finger + drag); });
  }
};

TEST_F(Playground, ThePlayButtonHatchesThePlayerWithTheUpgradeTracks) {
  Player& p = player();
  ASSERT_TRUE(p.egg);
  EXPECT_FALSE(p.gameObject().activeSelf()) << "the player waits in its egg";
  // The playground's tracks start at damage 4 and food 3: three horns and two sprouts.
  int horns = 0, sprouts = 0;
  for (const Ref<MeshRenderer>& slot : p.egg->damages) horns += slot->gameObject().activeSelf();
  for (const Ref<MeshRenderer>& slot : p.egg->foods) sprouts += slot->gameObject().activeSelf();
  EXPECT_EQ(horns, 3);
  EXPECT_EQ(sprouts, 2);

  PressPlayAndHatch();
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_TRUE(p.enabled()) << "playing once the camera has pulled back";
  EXPECT_EQ(p.damage, 4);
  EXPECT_EQ(p.food, 3);
  EXPECT_EQ(p.level->value(), 1);
  EXPECT_FALSE(p.egg->model->gameObject().activeSelf()) << "the shell burst";
  EXPECT_TRUE(Control::stick());
  EXPECT_FALSE(Game::active()->upgrade->canvas->enabled());
}

TEST_F(Playground, TheStickSteersThePlayerAndTheCameraFollowsAhead) {
  PressPlayAndHatch();
  struct Case {
    const char* name;
    Vec2 drag;  // pixels, beyond the stick's radius
    Vec3 way;   // the world direction the player must take
  };
  const Case cases[] = {
      {"right", {400.f, 0.f}, {1.f, 0.f, 0.f}},
      {"up", {0.f, 400.f}, {0.f, 0.f, 1.f}},
      {"down-left", {-300.f, -300.f}, {-0.7071f, 0.f, -0.7071f}},
  };
  Transform& body = player().transform();
  Transform& rig = View::active()->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 start = body.position();
    const float rigStart = glm::dot(rig.position(), c.way);
    Drag(c.drag, 0.5f);
    const Vec3 moved = body.position() - start;
    EXPECT_GT(glm::dot(moved, c.way), 1.f);
    // What is left of the last drag's speed bends the first steps a little.
    EXPECT_GT(glm::dot(glm::normalize(moved), c.way), 0.99f);
    EXPECT_GT(glm::dot(rig.position(), c.way), rigStart + 0.5f);
  }
}

TEST_F(Playground, ThePlayerEatsTheNewtAndEvolves) {
  PressPlayAndHatch();
  Player& p = player();
  Character& newt = *Part("Newt").gameObject().GetComponent<Character>();
  const int steps = p.creature->index;
  // The newt stands at (-3, 0, 3): up and to the left.
  for (int i = 0; i < 8 && newt.alive; ++i) Drag({-300.f, 300.f}, 0.25f);
  rt.Advance(1.f);
  EXPECT_FALSE(newt.alive);
  EXPECT_EQ(p.level->value(), 2) << "its level 1 on top of the player's";
  EXPECT_EQ(p.creature->index, steps + 1) << "one evolution step per creature eaten";
  rt.Advance(1.f);
  EXPECT_TRUE(p.enabled()) << "no interstitial is due: the game goes on at once";
}

TEST_F(Playground, ThePlayerBreaksABushAndEatsItsBerries) {
  PressPlayAndHatch();
  Player& p = player();
  Item& bush = *Part("BushA").gameObject().GetComponent<Item>();
  // The bush stands at (0, 0, 5), straight up the screen; one bite of damage 4 breaks it.
  for (int i = 0; i < 8 && bush.alive(); ++i) Drag({0.f, 300.f}, 0.25f);
  ASSERT_FALSE(bush.alive());
  rt.Advance(1.f);
  EXPECT_EQ(p.level->value(), 1 + 3 * 3) << "three berries of value 1 at the player's food 3";
  for (const Ref<Food>& berry : bush.foods) EXPECT_FALSE(berry->gameObject().activeSelf());
}

TEST_F(Playground, NumberKeysZoomTheCameraAndStoreTheChoice) {
  Camera& camera = *View::active()->cam;
  struct Case {
    const char* key;
    int zoom;
    float fieldOfView;
  };
  for (const Case& c : {Case{"3", 2, 22.f}, Case{"1", 0, 18.f}, Case{"2", 1, 20.f}}) {
    SCOPED_TRACE(c.key);
    const float before = camera.fieldOfView;
    Press(c.key);
    EXPECT_EQ(store.GetInt("Zoom", -1), c.zoom);
    EXPECT_NE(camera.fieldOfView, c.fieldOfView) << "the lens moves over half a second";
    EXPECT_NE(camera.fieldOfView, before);
    rt.Advance(0.5f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView);
  }
}

TEST_F(Playground, ClicksOnTheBoxTakeItsHealthUntilItBurstsAndComesBack) {
  PressPlayAndHatch();  // the camera pulls back from the egg
  Progress& bar = *Part("Box/Bar").gameObject().GetComponent<Progress>();
  GameObject& model = Part("Box/Model").gameObject();
  ParticleSystem& burst = *Part("Box/Burst").gameObject().GetComponent<ParticleSystem>();
  const Vec2 box = ScreenPoint(model.transform());
  EXPECT_EQ(bar.value(), 5);
  EXPECT_EQ(bar.max(), 5);

  const AudioSource& bite = *Effect::active()->stackSound;
  Click(ScreenPoint(player().transform()));  // the player, not the box
  EXPECT_EQ(bar.value(), 5);
  EXPECT_EQ(bite.playCount(), 0);

  for (int health = 4; health >= 1; --health) {
    Click(box);
    EXPECT_EQ(bar.value(), health);
  }
  // Every hit is felt and heard through the scene's effects, and the crate flashes.
  EXPECT_EQ(bite.playCount(), 4);
  EXPECT_GT(Effect::active()->hit->particleCount(), 0);
  EXPECT_FLOAT_EQ(model.GetComponent<MeshRenderer>()->glow(),
                  Effect::active()->glowOn.GetFloat("_Glow"));
  EXPECT_TRUE(model.activeSelf());
  EXPECT_EQ(burst.particleCount(), 0);
  Click(box);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_FALSE(model.activeSelf());
  EXPECT_GT(burst.particleCount(), 0);

  Click(box);  // nothing left to hit
  EXPECT_EQ(bar.value(), 0);
  rt.Advance(1.f);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_EQ(bar.value(), 5);
  Click(box);
  EXPECT_EQ(bar.value(), 4);
}

}  // namespace
}  // namespace hatch
