/*
 * Checks how named layers decide which colliders meet, from name and mask lookups, through
 * mistakes in the settings, to bodies and triggers in a running world. AuthorLayers creates a
 * settings object and applies it to a table that the static Layers calls read. It has to run
 * before objects are put on layers, because OnLayer stores the index that the name has at that
 * moment. The simulated tests then advance with Fixed and compare the journal, which Take empties
 * as it reads, so each check sees only new events.
 */
#include <functional>

#include "platform/assets/SceneLoader.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class LayerTest : public PhysicsTest {
 protected:
  GameObject* OnLayer(GameObject* go, const char* layer) {
    go->layer = Layers::NameToLayer(layer);
    return go;
  }
};

TEST_F(LayerTest, NamesAndMasksComeFromTheAuthoredTable) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);  // before any settings: the ground only
  EXPECT_EQ(Layers::NameToLayer("Food"), -1);
  AuthorLayers({"Default", "Player", "", "Food"});
  EXPECT_EQ(Layers::NameToLayer("Food"), 3);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(1), "Player");
  EXPECT_EQ(Layers::LayerToName(2), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  // Bits 0 and 3 are set, giving 9: a mask holds one bit per layer index.
  EXPECT_EQ(Layers::GetMask("Default", "Food"), (1 << 0) | (1 << 3));
  LogCapture log;
  // An unknown name adds no bit and logs an error; the known one still counts, so the mask is 1.
  EXPECT_EQ(Layers::GetMask("Default", "Nowhere"), 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "unknown layer 'Nowhere' (layers: Default, Player, Food)"));
}

TEST_F(LayerTest, BadSettingsAreReportedWithTheFixAndTheRestApplies) {
  struct Case {
    std::vector<std::string> layers;
    std::vector<std::vector<std::string>> ignore;
    std::string error;
  };
  std::vector<std::string> tooMany{"Default", "Player"};
  // Adds L2 to L32, 31 names on top of the first two: 33 in all, one more than fits.
  for (int i = 2; i <= 32; ++i) tooMany.push_back("L" + std::to_string(i));
  const Case cases[] = {
      {{"Default", "Player", "Food"},
       {{"Player", "Foo"}},
       "PhysicsSettings on Physics: ignore[0]: unknown layer 'Foo' (layers: Default, Player, "
       "Food)"},
      {{"Default", "Player", "Food"},
       {{"Player"}},
       "PhysicsSettings on Physics: ignore[0]: expected a pair of layer names like [\"Food\", "
       "\"Food\"], got 1 name(s)"},
      {{"Ground", "Player", "Food"},
       {},
       "PhysicsSettings on Physics: layers[0]: \"Ground\": layer 0 is \"Default\", the ground's "
       "layer; list it first"},
      {{"Default", "Player", "Food", "Player"},
       {},
       "PhysicsSettings on Physics: layers[3]: \"Player\" is already layer 1; give each layer its "
       "own name"},
      {tooMany, {}, "PhysicsSettings on Physics: layers: 33 layers listed; there is room for 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture log;
    PhysicsSettings* settings = AuthorLayers(c.layers, c.ignore);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    // One mistake gives exactly one entry, with no follow-up errors. Player is second in each
    // list, so its index must be 1 even where a later duplicate or an overlong list is reported.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(Layers::NameToLayer("Player"), 1);
    DestroyImmediate(&settings->gameObject());
  }
}

// Each kind of meeting, between layers set apart and, as a check, between ones that are not.
TEST_F(LayerTest, IgnoredLayersPassThroughEachOtherAndHearNothing) {
  AuthorLayers({"Default", "Player", "Food"}, {{"Player", "Food"}});
  struct Case {
    const char* name;
    const char* moverLayer;
    bool moverIsTrigger;
    std::function<void(GameObject& obstacle)> build;
    Lines heard;  // empty: it passed through
  };
  const Case cases[] = {
      {"a body through a static",
       "Player",
       false,
       [this](GameObject& o) {
         Box(&o, {1, 4, 4});
       },
       {}},
      {"a body through a static trigger",
       "Player",
       false,
       [this](GameObject& o) {
         Box(&o, {1, 4, 4}, true);
       },
       {}},
      {"a body's trigger through a static",
       "Player",
       true,
       [this](GameObject& o) {
         Box(&o, {1, 4, 4});
       },
       {}},
      {"a body through a body",
       "Player",
       false,
       [this](GameObject& o) {
         Body(&o, false)->mass = 100;
         Box(&o, {1, 4, 4});
       },
       {}},
      {"a body on a layer that collides",
       "Default",
       false,
       [this](GameObject& o) {
         Box(&o, {1, 4, 4});
       },
       {"mover hit obstacle"}},
      {"a trigger on a layer that meets",
       "Default",
       true,
       [this](GameObject& o) {
         Box(&o, {1, 4, 4});
       },
       {"mover enter obstacle", "mover exit obstacle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* obstacle = OnLayer(Object("obstacle", {0, 0, 0}), "Food");
    c.build(*obstacle);
    GameObject* mover = OnLayer(Object("mover", {-3, 0, 0}), c.moverLayer);
    Listen(mover);
    Body(mover, false);
    Sphere(mover, 0.5f, c.moverIsTrigger);
    mover->AddComponent<Driver>()->velocity = {5, 0, 0};
    // At 50 steps a second this is 1.2 s, enough to carry an unhindered mover 6 units, from x -3
    // to about 3.
    Fixed(60);
    EXPECT_EQ(Take("mover"), c.heard);
    // The obstacle's near face is at x -0.5, so a solid mover of radius 0.5 that hits it stays
    // near x -1. One that hears nothing, or is a trigger, gets past x 1.
    EXPECT_EQ(mover->transform().position().x > 1, c.heard.empty() || c.moverIsTrigger);
    DestroyImmediate(mover);
    DestroyImmediate(obstacle);
    // Drops whatever is left, including entries sent by the destroying, so the next case starts
    // with an empty journal.
    Take();
  }
}

TEST_F(LayerTest, EachColliderOfABodyMeetsByItsOwnLayer) {
  AuthorLayers({"Default", "Player", "Food"}, {{"Player", "Food"}});
  GameObject* wall = OnLayer(Object("wall", {2, 0, 0}), "Food");
  Listen(wall);
  Box(wall, {1, 4, 4});
  GameObject* creature = Object("creature", {0, 0, 0});
  // The head meets the wall one unit above the body's origin; without the freeze that push could
  // tip the creature and spoil the position checks.
  Body(creature, false)->SetFreezeRotation(true);
  creature->AddComponent<Driver>()->velocity = {5, 0, 0};
  SphereCollider* feet =
      Sphere(OnLayer(Object("feet", {0, -1, 0}, &creature->transform()), "Player"), 0.5f);
  Sphere(Object("head", {0, 1, 0}, &creature->transform()), 0.5f);
  Fixed(30);
  // The journal names the child that owns the collider, not the creature that carries the body.
  // The feet reach the wall at the same x, so their absence shows that their own layer was used.
  EXPECT_EQ(Take("wall"), (Lines{"wall hit head"}));
  // The wall's face is at x 1.5 and the head's radius is 0.5, which stops the creature at x 1.
  EXPECT_NEAR(creature->transform().position().x, 1.f, 0.05f);  // the head rests on the wall
  // At x 1 the feet now reach to 1.7, which is 0.2 inside the wall. Had the new shape lost its
  // layer, the wall would hear a hit or push the creature back.
  feet->SetRadius(0.7f);  // a new shape, into the wall: still on its layer
  Fixed(10);
  EXPECT_EQ(Take("wall"), Lines{});
  EXPECT_NEAR(creature->transform().position().x, 1.f, 0.05f);
}

TEST_F(LayerTest, ChangingALayerOrTheMatrixEndsAndStartsMeetings) {
  PhysicsSettings* settings = AuthorLayers({"Default", "Player", "Food"}, {{"Player", "Food"}});
  GameObject* sensor = OnLayer(Object("sensor", {0, 0, 0}), "Player");
  Listen(sensor);
  Body(sensor, true);
  Sphere(sensor, 0.5f, true);
  GameObject* item = Object("item", {0.5f, 0, 0});
  Box(item, Vec3(1.f));
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
  // Nothing moves from here on: the sphere and the box keep overlapping, so each exit or enter
  // below comes from the layers alone.
  OnLayer(item, "Food");
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor exit item"}));
  Fixed(3);
  EXPECT_EQ(Take("sensor"), Lines{});
  settings->ignore.clear();
  // The edited list is applied by hand, as AuthorLayers does after filling it. With no ignored
  // pair left, the overlap that was there all along is announced as a new enter.
  settings->Apply();
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
}

TEST_F(LayerTest, TheScenesSettingsApplyWhenItLoads) {
  MemoryTextAssets files;
  TemplateLibrary library(files, rt.templates());
  files.Set("scene.json", R"({"objects": [
    {"name": "Physics", "components": [{"type": "PhysicsSettings", "fields": {
        "layers": ["Default", "Player", "Food"], "ignore": [["Food", "Food"], ["Food", "Fod"]]}}]}
  ]})");
  LogCapture log;
  const AssetErrors errors = LoadScene(library, rt.scene());
  // The misspelt pair does not count as a loading error; it shows up only in the log, checked
  // below.
  ASSERT_TRUE(errors.empty());
  EXPECT_EQ(Layers::NameToLayer("Food"), 2);
  // The valid pair sets Food, index 2, apart from itself. The bad pair after it changes nothing,
  // and Player still meets Food.
  EXPECT_FALSE(Layers::Table().Collides(2, 2));
  EXPECT_TRUE(Layers::Table().Collides(1, 2));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "PhysicsSettings on Physics: ignore[1]: unknown layer 'Fod' (layers: "
                           "Default, Player, Food)"));
}

}  // namespace
}  // namespace hatch::testing
