// The whole game on the shipped assets, headless, as a player meets it: the upgrade screen
// over the egg, play, the waves, the boss fight won by tapping, the win screen's Next into
// world 1, a death with its revive and its retry, and a save from an older build. Buttons are
// pressed where the screen shows them; the bot plays the long stretch up to the boss.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Sight.h"
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/EnemyUI.h"
#include "hud/Info.h"
#include "hud/Level.h"
#include "platform/device/Device.h"
#include "platform/input/Touch.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "screens/BossFight.h"
#include "screens/Currency.h"
#include "screens/DailyBonus.h"
#include "screens/Fail.h"
#include "screens/Upgrade.h"
#include "screens/Win.h"
#include "services/Analytics.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"
#include "tests/support/TempDir.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

class GameScenario : public ShippedScene {
 protected:
  GameScenario() { Device::Defaults().random.SetSeed(1); }  // one world layout every run
  bool OnThePlayground() const override { return false; }

  void SetUp() override {
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::active(), nullptr);
    ASSERT_NE(game().world, nullptr);
    ASSERT_NE(game().player, nullptr);
  }
  void TearDown() override {
    recorded_.reset();
    ShippedScene::TearDown();
  }

  Game& game() { return *Game::active(); }
  Player& player() { return *game().player; }
  bool UpgradeUp() { return game().upgrade->canvas && game().upgrade->canvas->enabled(); }
  std::string Caption() { return game().info->worldIndex->text; }
  int Money() { return game().info->money->value(); }

  // Waits (up to `seconds` of play) for `button` to take a press where it shows, then presses
  // and releases it there, as a finger would. False when it never came up.
  bool Press(const Button* button, float seconds = 6.f) {
    for (const float until = Time::unscaledTime() + seconds; Time::unscaledTime() < until;) {
      if (const std::optional<Vec2> at = PressPoint(button)) {
        Frame([&] {
          input.SetMousePosition(*at);
          input.SetMouseButton(0, true);
        });
        Frame([&] { input.SetMouseButton(0, false); });
        return true;
      }
      Frame();
    }
    return false;
  }
  void Tap() {
    Frame([&] {
      input.SetMousePosition(Vec2(540.f, 1500.f));
      input.SetMouseButton(0, true);
    });
    Frame([&] { input.SetMouseButton(0, false); });
  }
  // A press while the screen still pops in is ignored: the player presses again, and closes
  // the daily bonus offer first when it covers the play button.
  void PressPlayAndHatch() {
    for (int i = 0; i < 20 && UpgradeUp(); ++i) {
      if (DailyBonus* bonus = game().dailyBonus.get(); bonus && bonus->canvas->enabled())
        Press(bonus->close.get(), 1.f);
      else
        Press(game().upgrade->play.get(), 1.f);
      rt.Advance(0.5f);
    }
    ASSERT_FALSE(UpgradeUp()) << "play never hid the upgrade screen";
    rt.Advance(3.f);  // the hatch and the camera's pull-back
    ASSERT_TRUE(player().enabled() && player().alive) << "play did not hatch the egg";
  }

  // The bot plays until the boss fight is up; every wave seen on the way is noted in turn.
  void BotToTheBoss() {
    AutoplayDef def;
    def.maxFrames = 240 * 60;
    std::vector<std::string> said;
    Autoplay bot(input, def, [&](std::string_view line) { said.emplace_back(line); });
    waves.assign(1, game().world->wave);
    while (!game().bossFight->shown()) {
      ASSERT_FALSE(bot.done()) << (said.empty() ? "" : said.back());
      // A revive plays on in the same waves; a retry would start them again.
      ASSERT_EQ(bot.progress().retries, 0) << "the bot had to retry the world";
      input.BeginFrame();
      bot.Act();
      rt.Step();
      bot.Watch();
      if (const World* world = game().world.get(); world && world->wave != waves.back())
        waves.push_back(world->wave);
    }
    // The bot lets go of the screen: the taps from here on are the test's.
    Frame([&] {
      std::vector<Touch> down;
      for (int i = 0; i < input.touchCount(); ++i) down.push_back(input.GetTouch(i));
      for (const Touch& touch : down) input.TouchUp(touch.fingerId, touch.position);
    });
  }

  // The nearest enemy in play grows far past the player and is put beside it: it bites.
  void EatenByABiggerEnemy() {
    Enemy* biter = nullptr;
    for (const Ref<Enemy>& e : game().world->enemies)
      if (e && e->alive && e->gameObject().activeInHierarchy() && !e->isBoss) biter = e.get();
    ASSERT_NE(biter, nullptr) << "no enemy in play";
    biter->level->Set(player().level->value() * 10 + 100);
    biter->transform().SetPosition(player().transform().position() + Vec3(1.5f, 0.f, 0.f));
    for (int i = 0; i < 600 && player().alive; ++i) Frame();
    ASSERT_FALSE(player().alive) << "the bigger enemy never ate the player";
  }

  int Count(std::string_view kind, std::string_view prefix) const {
    int n = 0;
    for (const StoredEvent& e : events) n += e.kind == kind && e.name.starts_with(prefix);
    return n;
  }

  std::vector<StoredEvent> events;
  std::optional<RecordedEvents> recorded_;
  std::vector<int> waves;
};

TEST_F(GameScenario, AFreshInstallShowsTheUpgradeScreenOverTheEgg) {
  EXPECT_TRUE(UpgradeUp());
  EXPECT_FALSE(player().enabled()) << "the creature waits in its egg";
  EXPECT_EQ(Data::world(), 0);
  EXPECT_EQ(Caption(), "World 1");
  EXPECT_EQ(Money(), game().info->money->startValue);
  EXPECT_FALSE(game().bossFight->shown());
  EXPECT_FALSE(game().win->shown());
  EXPECT_FALSE(game().fail->shown());
  EXPECT_EQ(game().world->wave, -1) << "no enemy chases before play";
}

TEST_F(GameScenario, PlayHatchesAndTheEnemiesPanelListsTheWaves) {
  PressPlayAndHatch();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(UpgradeUp());
  const World& world = *game().world;
  EXPECT_EQ(world.wave, 0) << "wave 0 chases as soon as the egg breaks";
  EXPECT_EQ(Count("progression", "Start:World000"), 1);
  // The panel lists the ordinary enemies in spawn order and the boss on its own entry.
  const Info& info = *game().info;
  ASSERT_GE(world.enemies.size(), 2u);
  ASSERT_EQ(info.enemies.size(), world.enemies.size());
  for (size_t i = 0; i + 1 < world.enemies.size() && i < info.enemyUIs.size(); ++i)
    EXPECT_EQ(info.enemyUIs[i]->enemy.get(), world.enemies[i].get()) << "entry " << i;
  EXPECT_EQ(info.bossUI->enemy.get(), world.enemies.back().get());
  EXPECT_TRUE(world.enemies.back()->isBoss);
}

// World 0 played through: the waves in turn, the boss fight won by tapping, and Next on the
// win screen paying the reward, advancing the creature's stage and loading world 1.
TEST_F(GameScenario, WorldZeroIsPlayedThroughTheBossIntoWorldOne) {
  PressPlayAndHatch();
  if (HasFatalFailure()) return;
  BotToTheBoss();
  if (HasFatalFailure()) return;
  EXPECT_EQ(waves, (std::vector<int>{0, 1, 2})) << "every wave in turn, none skipped";

  // The fight takes taps once the camera has arrived; a quick finger wins it.
  BossFight& fight = *game().bossFight;
  for (int i = 0; i < 120 && !fight.canTap; ++i) Frame();
  ASSERT_TRUE(fight.canTap);
  const int stage = player().creature->stage();
  const int level = player().level->value();
  // Ten taps a second, a quick finger's pace: each strike lands before the next begins.
  for (int i = 0; i < 200 && fight.canTap; ++i) {
    Tap();
    Frames(4);
  }
  EXPECT_FALSE(fight.canTap) << "the countdown never ran out";
  EXPECT_GT(fight.taps, 10);
  EXPECT_GT(player().level->value(), level) << "the strikes took levels from the boss";
  for (int i = 0; i < 240 && !game().win->shown(); ++i) Frame();
  ASSERT_TRUE(game().win->shown())
      << "the fight was lost: boss level " << game().world->enemies.back()->level->value()
      << ", player level " << player().level->value();
  EXPECT_EQ(Count("progression", "Complete:World000"), 1);

  // Next pays the counted reward, advances the stage and builds world 1 behind the cover.
  const int money = Money();
  const int earned = game().info->money->earn();
  ASSERT_TRUE(Press(game().win->next.get(), 8.f)) << "Next never came up";
  const int reward = game().win->rewardMoney;
  EXPECT_GT(reward, 0);
  EXPECT_EQ(Money(), money + reward);
  EXPECT_EQ(game().info->money->earn(), earned + reward);
  for (int i = 0; i < 240 && Data::world() != 1; ++i) Frame();
  EXPECT_EQ(Data::world(), 1);
  rt.Advance(2.f);
  EXPECT_FALSE(game().win->shown());
  ASSERT_NE(game().player, nullptr);
  EXPECT_EQ(player().creature->stage(), stage + 1);
  EXPECT_EQ(Caption(), "World 2");
  EXPECT_TRUE(UpgradeUp()) << "world 1 opens on the upgrade screen";
  EXPECT_FALSE(player().enabled());
  PressPlayAndHatch();
  EXPECT_EQ(Count("progression", "Start:World001"), 1);
}

// A death shows the fail screen; revive plays on in the same world, the decline rebuilds it.
TEST_F(GameScenario, ADeathShowsTheFailScreenReviveContinuesAndRetryRebuilds) {
  for (const bool revive : {true, false}) {
    SCOPED_TRACE(revive ? "revive" : "retry");
    PressPlayAndHatch();
    if (HasFatalFailure()) return;
    rt.Advance(2.f);
    const Ref<World> world = game().world;
    const int wave = world->wave;
    EatenByABiggerEnemy();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 240 && !game().fail->shown(); ++i) Frame();
    ASSERT_TRUE(game().fail->shown());
    EXPECT_GE(Count("progression", "Fail:World000"), 1);
    if (revive) {
      ASSERT_TRUE(Press(game().fail->revive.get()));
      rt.Advance(1.f);
      EXPECT_FALSE(game().fail->shown());
      EXPECT_EQ(game().world, world) << "a revive plays on in the same world";
      EXPECT_EQ(world->wave, wave);
      EXPECT_TRUE(player().alive && player().enabled());
      rt.Advance(2.f);
      EXPECT_TRUE(player().alive) << "revived into safety";
      EatenByABiggerEnemy();  // and once more, for the retry
      if (HasFatalFailure()) return;
      for (int i = 0; i < 240 && !game().fail->shown(); ++i) Frame();
      ASSERT_TRUE(game().fail->shown());
    }
    ASSERT_TRUE(Press(game().fail->no->gameObject().GetComponent<Button>()));
    for (int i = 0; i < 240 && game().world == world; ++i) Frame();
    rt.Advance(1.f);
    EXPECT_FALSE(game().fail->shown());
    EXPECT_EQ(world, nullptr) << "the retry destroyed the old world";
    ASSERT_NE(game().world, nullptr);
    EXPECT_EQ(Data::world(), 0);
    EXPECT_EQ(Caption(), "World 1");
    EXPECT_TRUE(UpgradeUp()) << "the rebuilt world opens on the upgrade screen";
    EXPECT_FALSE(player().enabled()) << "in a fresh egg";
  }
}

// A save file from an older build: some keys missing, some the game no longer knows, one
// of another kind than the game reads it as.
class OldSave : public GameScenario {
 protected:
  void SetUp() override {
    const std::filesystem::path file = dir.path() / SqliteStore::kFileName;
    {
      const auto old = SqliteStore::Open(file);
      old->SetInt("World", 4);
      old->SetInt("Money", 100);
      old->SetInt("MoneyEarn", 120);
      old->SetInt("MoneySpend", 20);
      old->SetString("Speed", "fast");  // once a name, now an index
      old->SetInt("SomethingOld", 5);
      old->SetString("RetiredSetting", "on");
      old->SetFloat("OldVolume", 0.5f);
    }  // closed, as the old build left it
    save = SqliteStore::Open(file);
    ASSERT_EQ(save->status(), SqliteStore::Status::Saving);
    scope.emplace(*save);
    GameScenario::SetUp();
  }
  void TearDown() override {
    GameScenario::TearDown();
    scope.reset();
  }

  test::TempDir dir;
  std::unique_ptr<SqliteStore> save;
  std::optional<StoreScope> scope;
};

TEST_F(OldSave, PlaysOn) {
  EXPECT_EQ(Data::world(), 4);
  EXPECT_EQ(Caption(), "World 5");
  EXPECT_TRUE(UpgradeUp());
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(game().timeScale, 1.f) << "a speed the game cannot read plays at the first speed";
  PressPlayAndHatch();
  if (HasFatalFailure()) return;
  EXPECT_EQ(game().world->wave, 0);
  EXPECT_EQ(save->GetInt("SomethingOld"), 5) << "what the game does not know it leaves alone";
}

}  // namespace
}  // namespace hatch::testing
