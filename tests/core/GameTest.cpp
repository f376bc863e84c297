// The game controller on the shipped scene with the playground as its world: the day count,
// the template a world index builds, rebuilds behind the cover, the progress reset and the
// connection check. The asset check names what a scene leaves out.
#include <gmock/gmock.h>
#include <functional>
#include <optional>

#include <sstream>
#include <string>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/assets/AssetChecker.h"
#include "platform/assets/AuthoredProblem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Connection.h"
#include "screens/RateUs.h"
#include "screens/Settings.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "services/Ad.h"
#include "services/Analytics.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"
#include "tests/support/TempDir.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

using ::testing::HasSubstr;

// Starts each test from a built world and records analytics events. Loads take many frames, so
// tests step the runtime with Rebuilt before reading the result.
class GameTest : public ShippedScene {
 protected:
  void SetUp() override {
    ShippedScene::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so its failure has to
    // be checked before the scene is used.
    if (HasFatalFailure()) return;
    game = Game::active();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->world, nullptr);
    // Recording starts once the scene is up, so the list holds only what is reported from here on.
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
  }
  void TearDown() override {
    // The listener writes to a member of this fixture, so it is removed before the scene comes
    // down.
    recorded_.reset();
    ShippedScene::TearDown();
  }
  // The value of the latest analytics event named `name`; -1 when there is none.
  float Reported(const std::string& name) const {
    // Searching from the back finds the newest event when a name was reported more than once.
    for (auto e = events.rbegin(); e != events.rend(); ++e)
      if (e->name == name) return e->value;
    return -1.f;
  }
  // A panel of `T` on a canvas of its own, off as panels start.
  // Waits out a load: the cover's fade in, the rebuild, the first layout.
  void Rebuilt() { rt.StepFrames(40); }
  template <class T>
  T* MakePanel(const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* panel = object->AddComponent<T>();
    panel->canvas = object->AddComponent<Canvas>();
    // The canvas being enabled is what makes a panel count as shown.
    panel->canvas->SetEnabled(false);
    return panel;
  }
  Game* game = nullptr;
  std::vector<StoredEvent> events;
  std::optional<RecordedEvents> recorded_;
};

TEST_F(GameTest, TheDayCountsOnceForEveryLaterDate) {
  EXPECT_EQ(Data::lastDay(), 1) << "first launch stores today";
  EXPECT_EQ(Data::day(), 0) << "and the first build sees no change";
  struct Case {
    int year, month, day;
    int dayCount;
  };
  // The cases build on each other. The count goes 0, 1, 1, 2, 3: a gap of four days adds one, and
  // comparing only the day of the month would miss February 5 after January 5.
  for (const Case& c : {Case{2024, 1, 5, 1},     // four days on: one day more
                        Case{2024, 1, 5, 1},     // the same day again
                        Case{2024, 2, 5, 2},     // a whole month on: the same day of the month
                        Case{2024, 3, 2, 3}}) {  // an earlier day of a later month
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
    clock.Set(c.year, c.month, c.day);
    // The date is looked at during a rebuild, so moving the clock alone changes nothing.
    game->Retry();
    Rebuilt();
    EXPECT_EQ(Data::day(), c.dayCount);
    EXPECT_EQ(Data::lastDay(), c.day);
  }
}

TEST_F(GameTest, TheWorldIndexPicksItsTemplateAndTheHudCountsFromOne) {
  // Five templates replace the scene's own so that the index has to wrap: world 7 gives 7 mod 5 =
  // 2, hence World02, while the caption shows 7 + 1 = 8.
  game->worldTemplates.clear();
  for (const char* name :
       {"world/worlds/world_00", "world/worlds/world_01", "world/worlds/world_02",
        "world/worlds/world_03", "world/worlds/world_04"}) {
    GameObject* root = assets.library().Load(name).root;
    ASSERT_NE(root, nullptr) << name;
    game->worldTemplates.emplace_back(root->GetComponent<World>());
  }
  GameObject* hud = GameObject::Create("Caption");
  auto* info = hud->AddComponent<Info>();
  info->worldIndex = hud->AddComponent<Label>();
  game->info = info;
  Data::SetWorld(7);
  game->Retry();
  Rebuilt();
  ASSERT_NE(game->world, nullptr);
  // rfind from position 0 is a prefix test, so whatever follows the template's name in the
  // instance is allowed.
  EXPECT_EQ(game->world->gameObject().name.rfind("World02", 0), 0u)
      << game->world->gameObject().name;
  EXPECT_THAT(info->worldIndex->text, ::testing::EndsWith("8"));
}

TEST_F(GameTest, RetryBuildsAFreshWorldAndPlayerOfTheSameIndex) {
  Data::SetWorld(3);
  // A Ref compares equal to nullptr once its object is destroyed, so these two reveal whether the
  // old objects really went away.
  const Ref<World> oldWorld = game->world;
  const Ref<Player> oldPlayer = game->player;
  game->Retry();
  Rebuilt();
  EXPECT_EQ(oldWorld, nullptr) << "the old world is destroyed";
  EXPECT_EQ(oldPlayer, nullptr) << "the old player is destroyed";
  EXPECT_NE(game->world, nullptr);
  EXPECT_NE(game->player, nullptr);
  EXPECT_EQ(Data::world(), 3);
}

TEST_F(GameTest, ARebuildFreesTheOldWorldBeforeItBuildsTheNext) {
  // Two worlds alive at once would set a long session's peak memory a world higher.
  const std::pair<const char*, std::function<void(Game&)>> rebuilds[] = {
      {"retry", [](Game& g) { g.Retry(); }},
      {"next world", [](Game& g) { g.LoadNext(); }},
      {"bonus world", [](Game& g) { g.BonusWorld(); }}};
  for (const auto& [name, rebuild] : rebuilds) {
    const Ref<World> oldWorld = game->world;
    // An opaque cover needs no fade, which puts the teardown under test right at the call.
    game->loading->color.a = 1.f;  // covered already: the rebuild begins inside the call
    rebuild(*game);
    for (int i = 0; i < 40; ++i) {
      // Checked before each step, so the state directly after the call counts too. The old world
      // may linger as the current one or be gone, but it may not coexist with a different one.
      ASSERT_FALSE(oldWorld && game->world && game->world != oldWorld)
          << name << ": the next world was built while the old one lived, frame " << i;
      rt.Step();
    }
    EXPECT_EQ(oldWorld, nullptr) << name;
    EXPECT_NE(game->world, nullptr) << name;
    EXPECT_NE(game->player, nullptr) << name;
  }
}

// The index stops at zero: 0 - 1 stays 0. The load still goes through and leaves a world standing.
TEST_F(GameTest, TheWorldIndexNeverGoesBelowZero) {
  struct Case {
    int from, delta, to;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{1, -1, 0}, Case{0, -1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " + " << c.delta);
    Data::SetWorld(c.from);
    game->Load(c.delta);
    Rebuilt();
    EXPECT_EQ(Data::world(), c.to);
    EXPECT_NE(game->world, nullptr);
  }
}

TEST_F(GameTest, LeavingWorldZeroAndPlayingWorldOneResetTheInterstitialTimer) {
  Ad* ad = Ad::active();
  ASSERT_NE(ad, nullptr);
  // An arbitrary non-zero value, set again before each call, so that a reset to 0 can be told from
  // a timer left alone.
  ad->interstitialTimer = 30.f;
  game->LoadNext();
  // Read before any frame runs: the reset belongs to the call itself, not to the rebuild that
  // follows half a second later.
  EXPECT_EQ(ad->interstitialTimer, 0.f);
  Rebuilt();
  EXPECT_EQ(Data::world(), 1);
  ad->interstitialTimer = 30.f;
  game->Play();
  EXPECT_EQ(ad->interstitialTimer, 0.f);
  ad->interstitialTimer = 30.f;
  game->LoadNext();  // from world 1 the timer runs on
  EXPECT_EQ(ad->interstitialTimer, 30.f);
}

TEST_F(GameTest, TheCoverFadesInRealTimeWhateverTheGameSpeed) {
  // A cover of its own, transparent at first, lets the test follow the fade from its very start.
  GameObject* object = GameObject::Create("Loading");
  object->AddComponent<Canvas>();
  auto* cover = object->AddComponent<Image>();
  cover->SetAlpha(0.f);
  game->loading = cover;
  game->SetSpeed(2);
  game->Load(1);
  rt.StepFrames(15);  // a quarter of a second
  // The fade takes half a second, so 15 of 30 frames give 0.5. One frame is worth about 0.033,
  // which the tolerance allows for. A fade run on game time would be elsewhere at this speed.
  EXPECT_NEAR(cover->alpha(), 0.5f, 0.05f);
  EXPECT_EQ(Data::world(), 0) << "nothing is rebuilt before the cover is opaque";
  rt.StepFrames(16);
  EXPECT_EQ(cover->alpha(), 1.f);
  EXPECT_EQ(Data::world(), 1);
  rt.StepFrames(14);
  EXPECT_EQ(cover->alpha(), 1.f) << "the new world settles for a quarter of a second";
  // Frame 77 in all: about 31 frames to cover, 15 to settle and 31 to uncover.
  rt.StepFrames(32);
  EXPECT_EQ(cover->alpha(), 0.f);
}

// Pausing shows as the player component being disabled. It starts with the opening call and ends
// only when the closing animation does, somewhere between 10 and 20 frames after Hide.
TEST_F(GameTest, TheSettingsPauseTheGameFromOpeningToClosed) {
  auto* settings = MakePanel<Settings>("Settings");
  GameObject* pop = GameObject::Create("Panel");
  settings->panel = &pop->transform();
  game->Play();
  rt.Advance(3.f);  // hatched
  ASSERT_TRUE(game->player->enabled());
  settings->Show();
  EXPECT_FALSE(game->player->enabled()) << "paused as it opens";
  const bool sound = Data::sound();
  settings->ToggleSound();
  EXPECT_EQ(Data::sound(), sound) << "taps are ignored while it pops in";
  // A third of a second is enough for the pop-in to end, after which the same tap takes effect.
  rt.StepFrames(20);
  settings->ToggleSound();
  EXPECT_NE(Data::sound(), sound);
  settings->Hide();
  rt.StepFrames(10);
  EXPECT_FALSE(game->player->enabled()) << "still paused while it closes";
  rt.StepFrames(10);
  EXPECT_FALSE(settings->shown());
  EXPECT_TRUE(game->player->enabled());
}

// The panel skips its closing animation here, and the speed returns to normal before any frame
// runs. The stored world and speed are read only after the rebuild.
TEST_F(GameTest, AProgressResetClosesTheSettingsAndPlaysAtNormalSpeed) {
  auto* settings = MakePanel<Settings>("Settings");
  game->settings = settings;
  Data::SetWorld(4);
  Data::SetSpeed(2);
  game->SetSpeed(Data::speed());
  settings->Show();
  rt.StepFrames(20);
  ASSERT_TRUE(settings->shown());
  game->ResetProgress();
  EXPECT_FALSE(settings->shown()) << "closed at once";
  EXPECT_EQ(Time::timeScale(), 1.f);
  // The engine's time scale and the controller's own copy are both checked, since they must agree.
  EXPECT_EQ(game->timeScale, 1.f);
  Rebuilt();
  EXPECT_EQ(Data::world(), 0);
  EXPECT_EQ(Data::speed(), 0);
  EXPECT_NE(game->world, nullptr);
}

TEST_F(GameTest, LosingTheConnectionCoversAndPausesTheGameUntilItReturns) {
  auto* connection = MakePanel<Connection>("Connection");
  game->connection = connection;
  game->Play();
  rt.Advance(3.f);  // hatched
  ASSERT_TRUE(game->player->enabled());
  online.Set(false);
  // Checks run every 5 s while online and every second while offline. The extra 0.1 s makes sure
  // that one falls inside the wait.
  rt.Advance(5.1f);  // the next check comes within 5 s
  EXPECT_TRUE(connection->shown());
  EXPECT_FALSE(game->player->enabled()) << "paused";
  // Repeated failures must neither close the panel nor resume the player.
  rt.Advance(2.f);  // checks every second while offline change nothing
  online.Set(true);
  rt.Advance(1.1f);
  EXPECT_FALSE(connection->shown());
  EXPECT_TRUE(game->player->enabled()) << "playing again";
}

TEST_F(GameTest, AWorldWonWithoutAWinScreenGoesStraightOnAndReportsTheTracks) {
  ASSERT_NE(game->upgrade, nullptr);
  ASSERT_NE(game->upgrade->damage, nullptr);
  game->upgrade->damage->SetValue(3);
  game->win = nullptr;  // a scene without one must not stop here
  Data::SetWorld(20);   // and no creature in its window: the new-creature panel stays shut
  // The events carry the index of the world just won, padded to three digits. They are reported
  // inside the call, before the load moves the index on to 21.
  game->Win(17);
  EXPECT_FALSE(game->lastIsFail);
  EXPECT_EQ(Reported("Complete:Taps:World020"), 17.f);
  EXPECT_EQ(Reported("Complete:DamageUpgrade:World020"), 3.f);
  Rebuilt();
  EXPECT_EQ(Data::world(), 21);
  EXPECT_NE(game->world, nullptr);
}

// Normally play waits for the upgrade screen. With none to wait for, the start event must arrive
// without a call to Play.
TEST_F(GameTest, WithoutAnUpgradeScreenEachWorldStartsAtOnce) {
  game->upgrade = nullptr;
  Data::SetWorld(1);
  game->Retry();
  Rebuilt();
  EXPECT_NE(Reported("Start:Time:World001"), -1.f);
}

TEST_F(GameTest, TheRatingPromptOpensOnceAtEachListedWorld) {
  Data::Set(keys::DailyBonus, Data::day());  // offered today: no daily bonus waits in front
  auto* rate = MakePanel<RateUs>("Rate");
  rate->levels = {3, 7};
  game->rate = rate;
  struct Case {
    int world;
    bool opens;
  };
  // World 3 comes twice in a row: the second visit must stay shut because the prompt for it has
  // already been given. World 7 then shows that this holds per listed world.
  for (const Case& c : {Case{2, false}, Case{3, true}, Case{3, false}, Case{7, true}}) {
    SCOPED_TRACE(c.world);
    // Nothing in the test closes the prompt, so it is turned off by hand, otherwise the second
    // visit to world 3 would still see it open.
    rate->canvas->SetEnabled(false);
    Data::SetWorld(c.world);
    game->Retry();
    Rebuilt();
    EXPECT_EQ(rate->shown(), c.opens);
  }
  Data::SetRated(true);
  Data::SetWorld(8);
  // World 8 is listed and has not been prompted for, which leaves the rating as the only reason to
  // refuse.
  rate->levels = {8};
  EXPECT_FALSE(rate->canShow()) << "never once rated";
}

TEST_F(GameTest, TheBonusWorldIsRebuiltAndPlayedAtOnce) {
  Data::SetWorld(2);
  game->BonusWorld();
  Rebuilt();
  // Rebuilt stops while the cover is still up. With these it makes 85 frames, beyond the roughly
  // 77 a full cover cycle takes.
  rt.StepFrames(45);  // uncovered
  EXPECT_EQ(Data::world(), 2);
  EXPECT_NE(Reported("Start:Time:World002"), -1.f) << "play started with no upgrade screen";
}

// The counter is elapsed time at 60 frames a second: 0.125 x 60 = 7.5 and 0.375 x 60 = 22.5. Both
// times are exact in binary, so these are true halves. Rounding away from zero would give 23 for
// the second.
TEST(GameFrame, TheFrameCounterRoundsHalvesToEven) {
  Runtime rt;
  AuthoredProblems quiet;  // a bare Game misses every reference
  GameObject::Create("Game")->AddComponent<Game>();
  rt.Step(0.125f);
  EXPECT_EQ(Game::frame, 8);  // 7.5
  rt.Step(0.25f);
  EXPECT_EQ(Game::frame, 22);  // 22.5
}

// One reference is wired and the rest are left out, so the report must name the gaps in both
// components but not Game.info. The result is 1 although many fields are listed, so it is not
// their number.
TEST(GameCheck, TheAssetCheckNamesEveryReferenceTheSceneLeftOut) {
  hatch::test::TempDir dir;
  dir.Write("scene.json", R"({"objects": [
      {"name": "Hud", "components": [{"type": "Info"}]},
      {"name": "Game", "components": [{"type": "Game", "fields": {"info": "#Hud:Info"}}]}]})");
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  for (const char* field :
       {"Game.worldTemplates", "Game.creatureTemplates", "Game.playerTemplate", "Game.upgrade",
        "Game.win", "Game.fail", "Game.bossFight", "Game.adBonus", "Info.money", "Info.gems"})
    EXPECT_THAT(out.str(), HasSubstr(field));
  EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("Game.info")));
}

}  // namespace
}  // namespace hatch::testing
