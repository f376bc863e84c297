// The desktop player's live reload: the watcher noticing edits, and the reloader swapping in
// only data that passed the asset check.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "core/Data.h"
#include "core/Game.h"
#include "platform/assets/AssetReloader.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/input/Screen.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "tests/assets/TestParts.h"
#include "tests/support/TempDir.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Writes a file and moves its modification time on, so that an edit within the file
// system's time granularity, of the same size, still counts as one: no sleeping.
class AssetFolder : public ::testing::Test {
 protected:
  void Edit(const std::string& relative, const std::string& text) {
    dir.Write(relative, text);
    // The counter puts each edit further ahead, the first by 1 second and the next by 2, so a
    // second edit of the same file is newer than the first.
    fs::last_write_time(dir.path() / relative,
                        fs::file_time_type::clock::now() + std::chrono::seconds(++edits));
  }
  hatch::test::TempDir dir;
  int edits = 0;
};

using Watcher = AssetFolder;

TEST_F(Watcher, NamesTheEditedAddedAndRemovedFilesItWatches) {
  Edit("items/a.json", "{}");
  Edit("items/b.json", "{}");
  Edit("l10n/words.csv", "key,en");
  Edit("settings.json", "{}");
  Edit("sounds/hit.wav", "RIFF");
  AssetWatcher watcher(dir.path());
  EXPECT_FALSE(watcher.Scan()) << "the first snapshot counts as no change";

  Edit("items/a.json", "{}");  // same size, newer time
  Edit("items/c.json", "{ }");
  fs::remove(dir.path() / "items/b.json");
  Edit("l10n/words.csv", "key,de");
  Edit("settings.json", "{ }");       // read once at start: not watched
  Edit("sounds/hit.wav", "RIFF..");   // not part of the scene
  Edit("notes.txt", "not an asset");  // nor this
  ASSERT_TRUE(watcher.Scan());
  // The names come sorted, not in the order of the edits, and the removed items/b.json is listed
  // like an edited file.
  EXPECT_THAT(watcher.changed(),
              ElementsAre("items/a.json", "items/b.json", "items/c.json", "l10n/words.csv"));
  EXPECT_FALSE(watcher.Scan()) << "each change is named once";
}

TEST_F(Watcher, PollsOnlyOnceTheIntervalHasPassed) {
  Edit("a.json", "{}");
  AssetWatcher watcher(dir.path());
  // Poll is given the time, so the test can move it without waiting.
  const AssetWatcher::Clock::time_point start{std::chrono::hours(1)};
  EXPECT_FALSE(watcher.Poll(start));
  Edit("a.json", "{ }");
  EXPECT_FALSE(watcher.Poll(start + AssetWatcher::kInterval / 2)) << "looked too soon";
  // The edit that the early call passed over is not lost: it is found once the full interval since
  // the last look is reached.
  EXPECT_TRUE(watcher.Poll(start + AssetWatcher::kInterval));
}

class Reload : public AssetFolder {
 protected:
  // The files must be on disk before the reloader is made, because its constructor already loads
  // them. That is why assets is an optional, filled here.
  void SetUp() override {
    EditThing(R"("speed": 2)");
    Edit("scene.json", R"({"objects": [{"template": "@items/thing"}]})");
    assets.emplace(rt, dir.path(), true);
    ASSERT_THAT(assets->errors(), IsEmpty());
  }
  // Takes the inside of the "fields" object as raw JSON, so that a test can also pass a misspelled
  // key.
  void EditThing(const std::string& fields) {
    Edit("items/thing.json", R"({"name": "Thing", "components": [{"type": "TestPart",
        "fields": {)" + fields + "}}]}");
  }
  // The speed of the template as the next Instantiate sees it, and of the scene's copy.
  float TemplateSpeed() {
    GameObject* copy = Instantiate(*Templates::Get("items/thing"));
    // The value is copied out before the instance, and the component with it, is destroyed.
    const float speed = copy->GetComponent<TestPart>()->speed;
    DestroyImmediate(copy);
    return speed;
  }
  // Looks the object up on each call, since a reload replaces the scene's objects and a kept
  // pointer would be stale.
  float SceneSpeed() { return rt.scene().Find("Thing")->GetComponent<TestPart>()->speed; }

  // The runtime is declared before the reloader that works on it, so it is destroyed after it.
  Runtime rt;
  std::optional<AssetReloader> assets;
};

TEST_F(Reload, AGoodEditReachesTheNextInstanceAndTheRebuiltScene) {
  EXPECT_FALSE(assets->ReloadIfChanged()) << "nothing changed yet";
  EditThing(R"("speed": 3)");
  ASSERT_TRUE(assets->ReloadIfChanged());
  EXPECT_EQ(TemplateSpeed(), 3.f);
  EXPECT_EQ(SceneSpeed(), 3.f);
  EXPECT_EQ(rt.scene().roots().size(), 1u) << "the old scene is gone, not doubled";
  EXPECT_THAT(assets->problemText(), IsEmpty());
}

TEST_F(Reload, ABrokenEditKeepsTheOldDataAndSaysWhereUntilItIsFixed) {
  GameObject* live = rt.scene().Find("Thing");
  EditThing(R"("speeed": 3)");
  EXPECT_FALSE(assets->ReloadIfChanged());
  // Comparing the pointer shows more than the speed does: a scene rebuilt from the old data would
  // also have speed 2.
  EXPECT_EQ(rt.scene().Find("Thing"), live) << "the live scene was left alone";
  EXPECT_EQ(TemplateSpeed(), 2.f);
  EXPECT_EQ(SceneSpeed(), 2.f);
  // False covers both "nothing changed" and "changed but broken"; problemText tells them apart. It
  // is read only after this quiet call, so the problem must outlast it.
  EXPECT_FALSE(assets->ReloadIfChanged()) << "no change since";
  const std::string text = assets->problemText();
  // The heading names the edited file, not scene.json that only uses it.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Assets not reloaded, the game plays on with the old data. Fix: items/thing.json");
  EXPECT_THAT(text, HasSubstr("items/thing.json: Thing: TestPart.speeed: unknown field"));
  EXPECT_EQ(assets->problems().front().file, "items/thing.json") << "the edited file first";

  EditThing(R"("speed": 4)");
  // Success also clears the text of the earlier failure.
  ASSERT_TRUE(assets->ReloadIfChanged());
  EXPECT_THAT(assets->problemText(), IsEmpty());
  EXPECT_EQ(TemplateSpeed(), 4.f);
  EXPECT_EQ(SceneSpeed(), 4.f);
}

TEST_F(Reload, ABrokenSceneKeepsTheOldScene) {
  // Here the scene file itself is broken and the templates are fine, so a failure this late must
  // still leave the old objects in place.
  Edit("scene.json", R"({"objects": [{"template": "@items/nothing"}]})");
  EXPECT_FALSE(assets->ReloadIfChanged());
  EXPECT_EQ(SceneSpeed(), 2.f);
  EXPECT_THAT(assets->problemText(), HasSubstr("scene.json"));
}

TEST_F(Reload, WithoutWatchingNothingReloads) {
  AssetReloader still(rt, dir.path(), false);
  // Edited after the reloader was made, so there is a real change for it to ignore.
  EditThing(R"("speed": 3)");
  EXPECT_FALSE(still.ReloadIfChanged());
  EXPECT_FALSE(still.Update(AssetWatcher::Clock::now()));
}

// The shipped game on a copy of the shipped assets, edited while it plays.
class ShippedReload : public ::testing::Test {
 protected:
  void SetUp() override {
    // These caches outlive a Runtime. They are dropped before and after each test, so that data
    // from another folder does not leak in and this edited copy does not leak out.
    Data::ForgetCaches();
    // The tests edit this copy, never the repository's assets.
    fs::copy("assets", dir.path(), fs::copy_options::recursive);
    assets.emplace(rt, dir.path(), true);
    ASSERT_THAT(assets->errors(), IsEmpty());
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    BuildWorld();
  }
  void TearDown() override { Data::ForgetCaches(); }
  // Steps until the scene's Game has built its world behind the cover.
  void BuildWorld() {
    // Stops as soon as a world is active and gives up after 240 steps, so a game that never builds
    // one fails instead of hanging.
    for (int i = 0; i < 240 && !Game::ActiveWorld(); ++i) rt.Step();
    ASSERT_NE(Game::ActiveWorld(), nullptr);
  }
  // Replaces the first match only and fails if there is none, so a change to the shipped file
  // cannot turn the edit into nothing.
  void Replace(const std::string& relative, const std::string& from, const std::string& to) {
    const fs::path file = dir.path() / relative;
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Closed before the same file is opened again for writing, which empties it.
    in.close();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
    // One second ahead is enough while a test edits a given file only once; a repeated edit would
    // need a later time, as in AssetFolder.
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(1));
  }

  // The order matters, as members are destroyed in reverse: the scopes go before the clock,
  // reachability and store they refer to, and the reloader before the runtime.
  FixedClock clock;
  FixedReachability online{true};
  DeviceScope device{Device{.clock = &clock, .reachability = &online}};
  MemoryStore store;
  StoreScope storeScope{store};
  hatch::test::TempDir dir;
  Runtime rt;
  std::optional<AssetReloader> assets;
};

TEST_F(ShippedReload, AnEditedWorldIsRebuiltAndABrokenCreatureLeavesTheGamePlaying) {
  // Copied as a number, because the reload does away with the world it is read from.
  const float before = Game::ActiveWorld()->enemyDifficulty;
  Replace("world/worlds/world_00.json", "\"enemyDifficulty\": 0.85", "\"enemyDifficulty\": 0.7");
  ASSERT_TRUE(assets->ReloadIfChanged()) << assets->problemText();
  // The wait works only if the reload has already dropped the old world; were it still active, the
  // loop would end at once and the check below would see 0.85.
  BuildWorld();
  EXPECT_NE(before, 0.7f);
  EXPECT_EQ(Game::ActiveWorld()->enemyDifficulty, 0.7f);
  EXPECT_NE(Game::ActivePlayer(), nullptr);

  World* live = Game::ActiveWorld();
  // With its quotes the text matches the JSON key, which then names a field that Creature does not
  // have.
  Replace("creatures/newt.json", "\"swingSpeed\"", "\"swingSpeeed\"");
  EXPECT_FALSE(assets->ReloadIfChanged());
  EXPECT_EQ(Game::ActiveWorld(), live);
  EXPECT_THAT(assets->problemText(), HasSubstr("creatures/newt.json: Newt: Creature.swingSpeeed"));
  rt.StepFrames(10);  // the old game plays on
  EXPECT_EQ(Game::ActiveWorld(), live);
}

}  // namespace
}  // namespace hatch::testing
