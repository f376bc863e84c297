/*
 * Opens chests and crystals through Kill, moves game time forward and reads what reached the
 * wallets. An opening runs in time: the lid lifts, coins hop out and fly to the player, each pays
 * on arrival, and the chest then shrinks and shuts. The checks are therefore placed between those
 * stages. The world's treasure quota drops by one when the player opens a treasure, and it stays
 * lowered afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Pool.h"
#include "creatures/Player.h"
#include "platform/math/Angles.h"
#include "screens/Currency.h"
#include "tests/world/EntityFixture.h"
#include "world/Coin.h"
#include "world/Crystal.h"
#include "world/Treasure.h"

namespace hatch {
namespace {

using testing::ExpectNear;

const Vec3 kFar(100.f, 0.f, 0.f);

class TreasureTest : public testing::EntityFixture {};

TEST_F(TreasureTest, TheBossLevelIsPaidOutInThreeToTwentyCoins) {
  struct Case {
    int level, count, value;
  };
  // The rows fit half the level shared among the coins and rounded down: 40 / 2 / 3 = 6.67 gives
  // 6, and 5000 / 2 / 20 gives 125. The count stays at 3 for low levels and at 20 for high ones,
  // so only the value grows from 1000 to 5000.
  const Case cases[] = {{91, 3, 15}, {1000, 20, 25}, {40, 3, 6}, {5000, 20, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Treasure::CoinDrop drop = Treasure::Coins(c.level);
    EXPECT_EQ(drop.count, c.count);
    EXPECT_EQ(drop.value, c.value);
  }
}

TEST_F(TreasureTest, AnEnemyCannotOpenIt) {
  Character* enemy = Spawn("newt", Team::Enemy, kFar, 50);
  Treasure* chest = Make<Treasure>("world/items/common/treasure", kFar + Vec3(0.f, 0.f, 1.5f));
  const int quota = world->goldTreasureMax;
  chest->Kill(enemy);
  // Longer than the two seconds in which a player's chest has paid out, so a late coin would be
  // noticed.
  rt.Advance(3.f);
  EXPECT_FALSE(chest->isOpen);
  EXPECT_TRUE(chest->coll->enabled());
  EXPECT_EQ(world->goldTreasureMax, quota);
  EXPECT_EQ(info->money->value(), 0);
}

TEST_F(TreasureTest, ThePlayerOpensItOnceAndItsCoinsPayIntoTheMoneyWallet) {
  Character* opener = Spawn("newt", Team::Player, kFar, 5);
  Treasure* chest = Make<Treasure>("world/items/common/treasure", kFar + Vec3(0.f, 0.f, 1.5f));
  const Quat lidShut = chest->door->localRotation();
  const int quota = world->goldTreasureMax;
  // The payout follows the level of wave 2, the boss wave, so the expected sum is taken from the
  // same world.
  const Treasure::CoinDrop drop = Treasure::Coins(world->GetWaveLevel(2));

  chest->Kill(opener);
  chest->Kill(opener);  // already open: nothing more
  EXPECT_TRUE(chest->isOpen);
  EXPECT_EQ(world->goldTreasureMax, quota - 1) << "an opened chest keeps its quota slot";
  rt.Advance(0.5f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when the
  // two match, whatever the sign.
  EXPECT_NEAR(std::fabs(glm::dot(chest->door->localRotation(), lidShut * Euler(-120.f, 0.f, 0.f))),
              1.f, 1e-4f)
      << "the lid is up";
  rt.Advance(1.5f);
  // The exact sum also shows that the second Kill threw no coins; a repeated payout would double
  // it.
  EXPECT_EQ(info->money->value(), drop.count * drop.value);
  EXPECT_EQ(info->money->label->text, std::to_string(drop.count * drop.value));
  rt.Advance(1.5f);
  EXPECT_FALSE(chest->isOpen) << "closed again";
  ExpectNear(chest->transform().localScale(), Vec3(0.f));
  EXPECT_NEAR(std::fabs(glm::dot(chest->door->localRotation(), lidShut)), 1.f, 1e-4f) << "shut";
  EXPECT_EQ(world->goldTreasureMax, quota - 1);
}

// A chest parked while it opens comes back whole: the old opening neither shrinks the new
// chest, nor lifts its lid, nor throws its coins again.
TEST_F(TreasureTest, AChestParkedWhileOpeningComesBackShut) {
  Character* opener = Spawn("newt", Team::Player, kFar, 5);
  const Treasure* templ = Templates::Get("world/items/common/treasure")->GetComponent<Treasure>();
  // Taken from the pool by hand because the test needs Clear to park this chest and the next Get
  // to return it.
  Treasure* chest = Pool::active()->Get(templ, nullptr);
  chest->transform().SetPosition(kFar + Vec3(0.f, 0.f, 1.5f));
  chest->Randomize();
  const Quat lidShut = chest->door->localRotation();
  chest->Kill(opener);
  rt.Advance(0.25f);  // the lid is half up, no coin thrown yet
  chest->Clear();
  ASSERT_EQ(Pool::active()->Get(templ, nullptr), chest) << "the pool hands the same chest back";
  chest->Randomize();
  // Gives any tween or timer left from the interrupted opening time to act on the reused chest.
  rt.Advance(3.f);
  EXPECT_FALSE(chest->isOpen);
  ExpectNear(chest->transform().localScale(), Vec3(1.f));
  EXPECT_NEAR(std::fabs(glm::dot(chest->door->localRotation(), lidShut)), 1.f, 1e-4f) << "shut";
  EXPECT_EQ(info->money->value(), 0) << "the coins went with the opening cut short";
}

TEST_F(TreasureTest, ACrystalsGemsGoToTheGemsWallet) {
  Character* opener = Spawn("newt", Team::Player, kFar, 5);
  Crystal* crystal = Make<Crystal>("world/items/common/crystal", kFar + Vec3(0.f, 0.f, 1.5f));
  const int quota = world->gemTreasureMax;
  // The gems wallet is compared with its value before the opening, so the test does not depend on
  // a starting balance of zero.
  const int gems = info->gems->value();
  crystal->Kill(opener);
  rt.Advance(2.f);
  EXPECT_EQ(info->gems->value(), gems + crystal->count);
  EXPECT_EQ(info->money->value(), 0);
  EXPECT_EQ(world->gemTreasureMax, quota - 1);
  EXPECT_EQ(Reported("Gems:Treasure:World000"), crystal->count);
}

TEST_F(TreasureTest, ATreasureStandsAtItsPlace) {
  GameObject* tile = rt.scene().CreateObject("Tile");
  tile->transform().SetPosition(kFar);
  Treasure* chest = Make<Treasure>("world/items/common/treasure", Vec3(0.f));
  chest->transform().SetParent(&tile->transform(), false);
  chest->transform().SetLocalPosition(Vec3(3.f, 0.f, -2.f));  // the place's spot on the tile
  // Starts from the scale that a closed chest is left with, so Randomize has to restore it to 1
  // without moving the chest off its place.
  chest->transform().SetLocalScale(Vec3(0.f));
  chest->Randomize();
  ExpectNear(chest->transform().localPosition(), Vec3(3.f, 0.f, -2.f));
  ExpectNear(chest->transform().localScale(), Vec3(1.f));
  Destroy(tile);
}

TEST_F(TreasureTest, ACoinFliesToWhereThePlayerStoodWhenItsHopEnded) {
  Player& player = *Game::active()->player;
  const Coin* templ = Templates::Get("world/items/common/coin")->GetComponent<Coin>();
  Coin* coin = Pool::active()->Get(templ, nullptr);
  coin->transform().SetPosition(kFar);
  const Vec3 stood = kFar + Vec3(5.f, 0.f, 5.f);
  player.transform().SetPosition(stood);
  coin->Drop(7, kFar + Vec3(2.f, 0.f, 0.f));
  rt.Advance(0.55f);  // the hop ends within 0.5 s; the flight lasts until 1 s at the latest
  player.transform().SetPosition(stood + Vec3(10.f, 0.f, 0.f));
  // The clock is now at 1.15 s, past the latest arrival: 0.25 wait + 0.25 hop + 0.25 pause + 0.25
  // flight = 1 s. The target was fixed when the hop ended, so the player's move at 0.55 s must not
  // change it.
  rt.Advance(0.6f);
  EXPECT_EQ(info->money->value(), 7);
  EXPECT_EQ(coin->transform().parent(), &Pool::active()->transform()) << "back in the pool";
  ExpectNear(coin->transform().position(), stood);
  EXPECT_EQ(player.currencyDelta->prefix, "<sprite=0>");
  EXPECT_EQ(player.currencyDelta->value, 7);
}

}  // namespace
}  // namespace hatch
