// World 0 played from the hatch, on the shipped assets, as a player would: the play button is
// tapped, then a finger on the stick steers by what the screen shows (flee a bigger enemy,
// open chests, eat smaller enemies, break the nearest item with food) until the boss is
// reached or two minutes of game time have run out. The random source is seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
#include "platform/ui/UiLayout.h"
#include "screens/BossFight.h"
#include "screens/Currency.h"
#include "screens/Upgrade.h"
#include "tests/support/ShippedScene.h"
#include "world/Boost.h"
#include "world/Food.h"
#include "world/Item.h"
#include "world/Swamp.h"
#include "world/Tile.h"
#include "world/Treasure.h"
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

  // Taps the upgrade screen's play button once it has grown in, then waits out the hatch.
  void PressPlay() {
    rt.Advance(1.8f);
    const std::optional<UiRect> rect =
        UiLayout::ScreenRect(game->upgrade->play->transform(), Vec2(1080.f, 1920.f));
    ASSERT_TRUE(rect.has_value());
    Frame([&] {
      input.SetMousePosition(rect->center());
      input.SetMouseButton(0, true);
    });
    Frame([&] { input.SetMouseButton(0, false); });
    rt.Advance(3.f);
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

  // Where the finger wants the player to go, read off the screen: at the boss once it is
  // out; away from a bigger enemy that comes close, by way of items that lie away from it;
  // else to a chest within sight, to a smaller enemy, or to the nearest item worth a bite.
  // An item bitten at for seconds without breaking is given up.
  Vec3 Choose() {
    const Vec3 p = PlayerAt();
    const int mine = PlayerLevel();
    auto flat = [&](const Vec3& at) { return Vec3(at.x - p.x, 0.f, at.z - p.z); };
    Vec3 away{0.f};
    float threat = 1e9f;  // how near the nearest bigger enemy is
    const Enemy* prey = nullptr;
    float preyDistance = 30.f;
    for (Enemy* e : Chasing()) {
      const Vec3 to = flat(e->transform().position());
      const float d = glm::length(to);
      if (e->isBoss) return to;
      if (e->level->value() > mine) {
        if (d < 10.f && d > 1e-3f) away -= to / (d * d);
        threat = std::min(threat, d);
      } else if (d < preyDistance) {
        prey = e;
        preyDistance = d;
      }
    }
    const bool fleeing = glm::length(away) > 0.f;
    if (fleeing) away = glm::normalize(away);

    if (target_ && target_->alive() && glm::length(flat(target_->transform().position())) < 3.f) {
      if (Time::time() > targetUntil_) givenUp_.insert(target_);
    } else {
      targetUntil_ = Time::time() + 4.f;
    }
    Item* best = nullptr;
    float bestScore = 1e9f;
    for (Item* item : items_) {
      if (!WorthABite(*item) || givenUp_.count(item)) continue;
      const Vec3 to = flat(item->transform().position());
      const float d = glm::length(to);
      if (fleeing && (d < 1e-3f || glm::dot(to / d, away) < 0.3f)) continue;
      const float score = d * (dynamic_cast<Treasure*>(item) ? 0.1f : 1.f);  // chests lure
      if (score < bestScore) {
        bestScore = score;
        best = item;
      }
    }
    if (best != target_) targetUntil_ = Time::time() + 4.f;
    target_ = best;
    const Vec3 to = target_ ? glm::normalize(flat(target_->transform().position())) : Vec3(0.f);
    const bool chest = dynamic_cast<Treasure*>(target_) && bestScore < 2.f;  // 20 away or less
    if (prey && !fleeing && !chest) return flat(prey->transform().position());
    if (fleeing) return threat < 5.f ? away : away + to * 0.7f;  // no detour when it is close
    return target_ ? to : Vec3(1.f, 0.f, 0.f);
  }
  static bool WorthABite(Item& item) {
    if (!item.alive() || !item.gameObject().activeInHierarchy()) return false;
    if (dynamic_cast<Swamp*>(&item) || item.damage > 0 || item.type == ItemType::Decoration)
      return false;
    if (dynamic_cast<Treasure*>(&item) || dynamic_cast<Boost*>(&item)) return true;
    for (const Ref<Food>& food : item.foods)
      if (food && food->value < 0) return false;
    return !item.foods.empty();  // a bare stone feeds nobody
  }

  // Puts the finger down again and drags it from there toward `way` (x → screen x,
  // z → screen up), beyond the stick's radius: full speed that way.
  void Steer(const Vec3& way) {
    const Vec2 finger{540.f, 700.f};
    const float length = glm::length(way);
    const Vec2 drag = length > 1e-4f ? Vec2(way.x, way.z) / length * 300.f : Vec2(300.f, 0.f);
    if (fingerDown_) Frame([&] { input.TouchUp(1, finger + lastDrag_); });
    Frame([&] { input.TouchDown(1, finger); });
    Frame([&] { input.TouchMove(1, finger + drag); });
    fingerDown_ = true;
    lastDrag_ = drag;
  }

  // Listens to every item and food on the ring, the pool's fresh ones included.
  void Watch() {
    for (Item* item : world->gameObject().GetComponentsInChildren<Item>(true)) {
      if (!watched_.insert(item).second) continue;
      items_.push_back(item);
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

 private:
  std::unordered_set<Item*> watched_;
  std::vector<Item*> items_;
  std::unordered_set<Item*> givenUp_;
  Item* target_ = nullptr;
  float targetUntil_ = 0.f;
  bool fingerDown_ = false;
  Vec2 lastDrag_{0.f};
};

TEST_F(WorldScenario, FromTheHatchToTheBossInTwoMinutes) {
  ASSERT_FALSE(world->tiles.empty());
  std::unordered_map<const Tile*, Vec3> tileAt;
  for (const Ref<Tile>& tile : world->tiles) tileAt[tile.get()] = tile->transform().position();
  PressPlay();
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
    Steer(Choose());
    if (world->wave != waves.back()) waves.push_back(world->wave);
    for (int i = 0; i < 12; ++i) {
      Frame();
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
