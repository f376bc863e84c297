// World 0 played from the hatch, on the shipped assets, as a player would: the game's bot
// taps play and steers the stick by what the screen shows (away from a bigger enemy, to
// smaller ones and to food) until the boss is reached or two minutes of game time have run
// out. The random source is seeded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "core/Game.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "hud/Level.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "screens/BossFight.h"
#include "screens/Currency.h"
#include "tests/support/ShippedScene.h"
#include "world/Food.h"
#include "world/Item.h"
#include "world/Tile.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

class WorldScenario : public ShippedScene {
 protected:
  bool OnThePlayground() const override { return false; }  // world 0, as a player gets it

  void SetUp() override {
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    game = Game::active();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->world, nullptr);
    ASSERT_NE(game->player, nullptr);
    world = game->world.get();
  }

  // One frame of the bot's finger and the game.
  void Play() {
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
  }

  Player& player() { return *game->player; }
  Vec3 PlayerAt() { return player().transform().position(); }
  int PlayerLevel() { return player().level->value(); }

  // The enemies now on the screen: of a wave that entered, still alive.
  std::vector<Enemy*> Chasing() const {
    std::vector<Enemy*> out;
    for (const Ref<Enemy>& e : world->enemies)
      if (e && e->alive && e->gameObject().activeSelf()) out.push_back(e.get());
    return out;
  }

  // Listens to every item and food on the ring, the pool's fresh ones included.
  void Watch() {
    for (Item* item : world->gameObject().GetComponentsInChildren<Item>(true)) {
      if (!watched_.insert(item).second) continue;
      item->onKill.AddListener(
          [this](Entity* e) {
            if (glm::length(e->transform().position() - PlayerAt()) < 6.f) ++itemsBroken;
          },
          nullptr);
      for (const Ref<Food>& food : item->foods)
        if (food)
          food->onEat.AddListener(
              [this](Character* eater) {
                if (eater == game->player.get()) ++foodEaten;
              },
              nullptr);
    }
  }

  void Note(std::ostringstream& log) {
    log << "t=" << Time::time() << " player L" << PlayerLevel() << " wave " << world->wave
        << " enemies:";
    for (Enemy* e : Chasing()) log << " L" << e->level->value() << (e->isBoss ? "(boss)" : "");
    log << "\n";
  }

  Random random{20261224};
  DeviceScope device{Device{.random = &random}};
  Game* game = nullptr;
  World* world = nullptr;
  int itemsBroken = 0;
  int foodEaten = 0;
  Autoplay bot{input, {}, [](std::string_view line) { ADD_FAILURE() << line; }};

 private:
  std::unordered_set<Item*> watched_;
};

TEST_F(WorldScenario, FromTheHatchToTheBossInTwoMinutes) {
  ASSERT_FALSE(world->tiles.empty());
  std::unordered_map<const Tile*, Vec3> tileAt;
  for (const Ref<Tile>& tile : world->tiles) tileAt[tile.get()] = tile->transform().position();
  for (int i = 0; i < 600 && !(player().enabled() && player().alive); ++i) Play();
  ASSERT_TRUE(player().enabled()) << "the egg hatched and the player plays";
  ASSERT_EQ(world->wave, 0) << "wave 0 chases as soon as the egg breaks";
  const int startMoney = game->info->money->value();

  std::vector<int> waves{world->wave};
  int tilesMoved = 0;
  std::ostringstream log;
  const float end = Time::time() + 120.f;
  float nextNote = Time::time();
  while (Time::time() < end && !game->bossFight->shown() && player().alive) {
    Watch();
    if (Time::time() >= nextNote) {
      Note(log);
      nextNote += 5.f;
    }
    for (int i = 0; i < 12; ++i) {
      Play();
      if (world->wave != waves.back()) waves.push_back(world->wave);
    }
    for (const Ref<Tile>& tile : world->tiles) {
      Vec3& at = tileAt[tile.get()];
      if (tile->transform().position() != at) ++tilesMoved;
      at = tile->transform().position();
    }
  }
  Note(log);
  const std::string timeline = log.str();

  EXPECT_TRUE(player().alive) << "eaten on the way:\n" << timeline;
  EXPECT_GE(tilesMoved, 5) << "a whole row of the ring jumps ahead of the walker";
  EXPECT_GE(itemsBroken, 3) << timeline;
  EXPECT_GE(foodEaten, 5) << timeline;
  EXPECT_GT(game->info->money->value(), startMoney) << "treasures pay coins into the wallet";
  EXPECT_EQ(waves, (std::vector<int>{0, 1, 2})) << "every wave in turn, none skipped\n" << timeline;
  EXPECT_TRUE(game->bossFight->shown()) << "the boss was reached\n" << timeline;
}

}  // namespace
}  // namespace hatch::testing
