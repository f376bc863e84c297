#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Data.h"
#include "core/Effect.h"
#include "hud/Level.h"
#include "hud/Progress.h"
#include "hud/View.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

// The shipped scene, playground and all, on a 1080 × 1920 screen (canvas units are
// pixels), driven frame by frame as a player would.
class Playground : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front().ToString();
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    Frame();
  }

  void Frame(const std::function<void()>& act = {}) {
    input.BeginFrame();
    if (act) act();
    rt.Step();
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

  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
  InputState& input = rt.loop().Get<InputState>();
};

TEST_F(Playground, TheStickSteersTheMarkerAcrossTheGroundAndTheCameraFollowsAhead) {
  struct Case {
    const char* name;
    Vec2 drag;  // pixels from where the finger went down, beyond the stick's radius
    Vec3 way;   // the world direction the marker must take
  };
  const Case cases[] = {
      {"right", {400.f, 0.f}, {1.f, 0.f, 0.f}},
      {"up", {0.f, 400.f}, {0.f, 0.f, 1.f}},
      {"left", {-400.f, 0.f}, {-1.f, 0.f, 0.f}},
      {"down-right", {300.f, -300.f}, {0.7071f, 0.f, -0.7071f}},
  };
  Transform& marker = Part("Marker");
  Transform& target = Part("Marker/view target");
  Transform& rig = View::active()->transform();
  const Vec2 finger{540.f, 700.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame([&] { input.TouchDown(1, finger); });
    Frame([&] { input.TouchMove(1, finger + c.drag); });
    const Vec3 start = marker.position();
    const float rigStart = glm::dot(rig.position(), c.way);
    constexpr int kFrames = 30;
    for (int i = 0; i < kFrames; ++i) Frame();
    // 6 units a second at full deflection, led 0.3 s ahead.
    testing::ExpectNear(marker.position() - start, c.way * (6.f * kFrames / 60.f), 0.01f);
    testing::ExpectNear(target.position() - marker.position(), c.way * 1.8f, 0.01f);
    EXPECT_GT(glm::dot(rig.position(), c.way), rigStart + 1.f);

    Frame([&] { input.TouchUp(1, finger + c.drag); });
    const Vec3 stopped = marker.position();
    for (int i = 0; i < 10; ++i) Frame();
    testing::ExpectNear(marker.position(), stopped);
    testing::ExpectNear(target.position(), stopped);
  }
}

TEST_F(Playground, PlusAndMinusKeysChangeTheBadgesLevelAndShowTheDelta) {
  Level& level = *Part("Marker/Level").gameObject().GetComponent<Level>();
  ASSERT_TRUE(level.valueLabel && level.deltaLabel && level.deltaLabel->label);
  EXPECT_EQ(level.value(), 1);
  struct Step {
    const char* key;
    int level;
    const char* delta;  // the running total of same-sign changes
  };
  const Step steps[] = {
      {"+", 2, "+1"}, {"=", 3, "+2"}, {"-", 2, "-1"}, {"-", 1, "-2"}, {"-", 1, "-3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    Press(s.key);
    EXPECT_EQ(level.value(), s.level);
    EXPECT_EQ(level.valueLabel->text, std::to_string(s.level));
    EXPECT_EQ(level.deltaLabel->label->text, s.delta);
  }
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
  Progress& bar = *Part("Box/Bar").gameObject().GetComponent<Progress>();
  GameObject& model = Part("Box/Model").gameObject();
  ParticleSystem& burst = *Part("Box/Burst").gameObject().GetComponent<ParticleSystem>();
  const Vec2 box = ScreenPoint(model.transform());
  EXPECT_EQ(bar.value(), 5);
  EXPECT_EQ(bar.max(), 5);

  const AudioSource& bite = *Effect::active()->stackSound;
  Click(ScreenPoint(Part("Marker")) + Vec2(-250.f, 0.f));  // the ground beside the marker
  EXPECT_EQ(bar.value(), 5);
  EXPECT_EQ(bite.playCount(), 0);

  for (int health = 4; health >= 1; --health) {
    Click(box);
    EXPECT_EQ(bar.value(), health);
  }
  // Every hit is felt and heard through the scene's effects, and the crate flashes.
  EXPECT_EQ(bite.playCount(), 4);
  EXPECT_GT(Effect::active()->hit->particleCount(), 0);
  EXPECT_FLOAT_EQ(model.GetComponent<MeshRenderer>()->glow(), 1.f);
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
