/*
 * Drives real insect items through simulated frames and checks when an insect notices the player,
 * which way it runs, how its legs swing, and how its food is caught, eaten and restored. The
 * fixture parks the player out of reach, so an insect stays put until a test brings the player
 * near or moves a spawned character onto it. Motion is checked by comparing positions taken before
 * and after a known number of frames, at 60 frames to the second. Tests that loop over cases reuse
 * the same spot, so they destroy their item and run a frame before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "creatures/Head.h"
#include "creatures/Player.h"
#include "platform/math/Angles.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Food.h"
#include "world/Insect.h"
#include "world/Item.h"

namespace hatch {
namespace {

using testing::CreatureFixture;
using testing::ExpectNear;

constexpr float kPi = std::numbers::pi_v<float>;
const Vec3 kFar(100.f, 0.f, 0.f);
const Vec3 kAside(0.f, 0.f, 50.f);  // where the player waits when it must not be noticed

// The shipped insect items, far from the playground, with the game's player (body scale 1)
// held where each test puts it.
class InsectTest : public CreatureFixture {
 protected:
  void SetUp() override {
    CreatureFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so without this check the lines
    // below would go on with a half-built scene.
    if (HasFatalFailure()) return;
    player = Game::active()->player.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->creature, nullptr);
    player->creature->scale = 1.f;
    player->transform().SetPosition(kFar + kAside);
  }
  // The name is the path below world/items/, such as "field/bug_bush". It must belong to a
  // template that carries an Item, because the lookup is dereferenced at once.
  Item* Place(const std::string& name, const Vec3& at = kFar) {
    Item* item = Instantiate(*Templates::Get("world/items/" + name)->GetComponent<Item>());
    item->transform().SetPosition(at);
    return item;
  }
  // Looks at direct children only, in child order, so an insect nested deeper is not found.
  // Callers take element 0 unchecked and therefore need an item with at least one insect.
  static std::vector<Insect*> InsectsOf(const Item& item) {
    std::vector<Insect*> found;
    for (int i = 0; i < item.transform().childCount(); ++i)
      if (auto* insect = item.transform().GetChild(i)->GetComponent<Insect>())
        found.push_back(insect);
    return found;
  }
  // Runs `seconds` with the player kept `distance` from the insect, along +X of it.
  void Hold(const Insect& insect, float distance, float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 seconds gives 15 frames, even if the float
    // product falls slightly short of 15.
    for (int f = 0; f < static_cast<int>(seconds * 60.f + 0.5f); ++f)
      Frame([&] {
        // Worked out again from where the insect is now, so a running insect cannot change the
        // distance under test.
        player->transform().SetPosition(insect.transform().position() + Vec3(distance, 0.f, 0.f));
      });
  }
  Player* player = nullptr;
};

TEST_F(InsectTest, StartsBelowTheReachPlusTheBodyAndStopsBeyondOneAndAHalfReaches) {
  Insect& bug = *InsectsOf(*Place("field/bug_bush"))[0];
  ASSERT_EQ(bug.detectDistance, 5.f);
  struct Step {
    float distance;  // from the player's centre, held for a second
    bool running;
  };
  // With reach 5 and body scale 1, the insect starts below 5 + 1 = 6 and stops beyond 1.5 * 5 + 1
  // = 8.5; each border is tried 0.1 to either side. The order matters: 8.4 appears twice with
  // opposite results, because a running insect keeps running there while a stopped one stays still
  // until the player comes within 6 again.
  const Step steps[] = {
      {6.1f, false}, {5.9f, true},  {8.4f, true}, {8.6f, false},
      {8.4f, false}, {6.1f, false}, {5.9f, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.distance);
    // The first second gives the insect time to react to the new distance. Only the quarter second
    // after it is measured, so frames from before the reaction do not spoil the speed.
    Hold(bug, s.distance, 1.f);
    const Vec3 before = bug.transform().position();
    Hold(bug, s.distance, 0.25f);
    const float moved = glm::length(bug.transform().position() - before);
    EXPECT_EQ(bug.canMove && !bug.isStop, s.running);
    EXPECT_EQ(bug.isAnimating, s.running);
    if (s.running)
      EXPECT_NEAR(moved, bug.speed * 0.25f, 0.02f);
    else
      EXPECT_EQ(moved, 0.f);
  }
}

TEST_F(InsectTest, ASpiderRunsAtThePlayerABugAway) {
  struct Case {
    const char* item;
    float sign;  // +1: away from the player
  };
  for (const Case c : {Case{"field/bug_bush", 1.f}, Case{"jungle/spider_fern", -1.f}}) {
    SCOPED_TRACE(c.item);
    Item* item = Place(c.item);
    Insect& insect = *InsectsOf(*item)[0];
    const Vec3 start = insect.transform().position();
    // Points from the player to the insect, since the player is put 4 units behind it on Z.
    // Movement along this vector is flight and counts as positive; a spider's charge gives a
    // negative dot product.
    const Vec3 fromPlayer(0.f, 0.f, 1.f);
    player->transform().SetPosition(start - fromPlayer * 4.f);
    Frames(30 + 30);  // noticed at the first look, then half a second of running
    const Vec3 moved = insect.transform().position() - start;
    EXPECT_NEAR(glm::dot(moved, fromPlayer), c.sign * insect.speed * 0.5f, 0.05f);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.f, 1e-4f) << "it runs on the ground";
    EXPECT_GT(glm::dot(insect.transform().forward(), fromPlayer * c.sign), 0.99f)
        << "it turns to where it runs";
    Destroy(&item->gameObject());
    player->transform().SetPosition(kFar + kAside);
    Frames(1);
  }
}

TEST_F(InsectTest, AHiddenLarvaCannotBeCaughtUntilItsStoneBreaksThenJumpsOutAndCan) {
  Item* stone = Place("field/larva_stone");
  ASSERT_TRUE(stone->hasInsects);
  Insect& larva = *InsectsOf(*stone)[0];
  const Vec3 under = larva.transform().position();
  // Spawned at level 1 exactly on the larva, so the unchanged level further down shows that
  // nothing was eaten.
  Character* enemy = Spawn("newt", Team::Enemy, under, 1);
  player->transform().SetPosition(under + Vec3(0.f, 0.f, -2.f));  // well within reach
  Frames(60);
  EXPECT_FALSE(larva.coll->enabled());
  EXPECT_TRUE(larva.food->gameObject().activeSelf()) << "an enemy right on it cannot catch it";
  EXPECT_EQ(enemy->level->value(), 1);
  EXPECT_FALSE(larva.canMove) << "nor does it run from a player close by";

  // The enemy has to leave before the stone breaks, or it would touch the larva as soon as its
  // collider is enabled and spoil the check of the jump.
  enemy->transform().SetPosition(kFar - kAside);
  // The player stands at -Z of the larva but faces +X. A landing one unit along +X therefore shows
  // that the jump follows the breaker's facing, not the line from breaker to larva.
  player->creature->transform().SetForward(Vec3(1.f, 0.f, 0.f));
  stone->Kill(player);
  Frames(16);  // the quarter-second jump
  ExpectNear(larva.transform().position(), under + Vec3(1.f, 0.f, 0.f), 0.03f);  // and a step
  EXPECT_TRUE(larva.coll->enabled());
  EXPECT_TRUE(larva.canMove);

  enemy->transform().SetPosition(larva.transform().position());
  Frames(3);
  EXPECT_TRUE(larva.food->isCollecting);
  EXPECT_FALSE(larva.canMove);
  EXPECT_FALSE(larva.coll->enabled());
}

TEST_F(InsectTest, LegsSwingInOppositionOddOnesHalfASwingLate) {
  struct Case {
    const char* item;
    float half0, half1;  // half angles of legs 0 and 1
  };
  for (const Case c : {Case{"field/bug_bush", 15.f, 15.f}, Case{"jungle/spider_fern", 12.f, 5.f}}) {
    SCOPED_TRACE(c.item);
    Item* item = Place(c.item);
    Insect& insect = *InsectsOf(*item)[0];
    ASSERT_GE(insect.legs.size(), 2u);
    const auto yaw = [&](int leg) {
      // DeltaAngle gives a signed angle, so a leg read as 345 degrees counts as -15 and can be
      // compared with the half angles.
      return DeltaAngle(0.f, insect.legs[leg]->localEulerAngles().y);
    };
    // An InOutSine yoyo between the two half angles is a cosine of the time.
    const float swing = 0.35f / insect.speed;
    // One swing leads from the positive half angle (cosine 1 at t = 0) to the negative one (-1 at
    // t = swing), so a full period is two swings. A negative time means the leg is still waiting
    // and holds its start angle. Leg 1 is shifted by one swing, which makes it the mirror image of
    // leg 0 once it moves.
    const auto pose = [swing](float t) { return t < 0.f ? 1.f : std::cos(kPi * t / swing); };
    // Started by hand while the player is parked 50 units off, so the legs are tested without the
    // insect having to notice anyone.
    insect.StartAnimation();
    EXPECT_NEAR(yaw(0), c.half0, 1e-3f);
    EXPECT_NEAR(yaw(1), c.half1, 1e-3f);
    for (int f = 1; f <= 60; ++f) {
      Frames(1);
      const float t = static_cast<float>(f) / 60.f;
      SCOPED_TRACE(t);
      EXPECT_NEAR(yaw(0) / c.half0, pose(t), 0.01f) << "leg 0 swings at once";
      EXPECT_NEAR(yaw(1) / c.half1, pose(t - swing), 0.01f) << "leg 1 half a period later";
    }
    insect.StopAnimation();
    const float stopped = yaw(0);
    Frames(5);
    EXPECT_EQ(yaw(0), stopped) << "a stopped leg stays where it was";
    Destroy(&item->gameObject());
    Frames(1);
  }
}

TEST_F(InsectTest, ACaughtInsectsFoodFliesIntoTheCatchersMouth) {
  for (Team team : {Team::Player, Team::Enemy}) {
    SCOPED_TRACE(team == Team::Player ? "player team" : "enemy");
    Item* bush = Place("field/bug_bush");
    Insect& bug = *InsectsOf(*bush)[0];
    // Spawned away from the bug so that its food value is set before the first contact; moving it
    // onto the bug afterwards starts the catch.
    Character* catcher = Spawn("newt", team, kFar - kAside, 3);
    catcher->food = 2;
    Frames(1);
    catcher->transform().SetPosition(bug.transform().position());
    Frames(3);
    ASSERT_TRUE(bug.food->isCollecting);
    EXPECT_EQ(bug.food->transform().parent(), catcher->creature->head->hit.get());
    EXPECT_FALSE(bug.coll->enabled());
    Frames(60);
    // The catcher gains its own food times the value of the bug's food: with a value of 1, level 3
    // becomes 3 + 2 * 1 = 5.
    EXPECT_EQ(catcher->level->value(), 3 + 2 * bug.food->value);
    EXPECT_FALSE(bug.food->gameObject().activeSelf()) << "eaten";
    catcher->Destroy();
    Destroy(&bush->gameObject());
    Frames(1);
  }
}

TEST_F(InsectTest, PutAwayItWaitsAgainWhereItWasAuthored) {
  Item* bush = Place("field/bug_bush");
  Insect& bug = *InsectsOf(*bush)[0];
  const Vec3 authored = bug.transform().localPosition();
  Hold(bug, 4.f, 1.5f);
  ASSERT_TRUE(bug.canMove);
  ASSERT_GT(glm::length(bug.transform().localPosition() - authored), 0.5f);

  // No frame runs between this and the checks below, so switching the item off must itself put the
  // insect back and stop its legs.
  bush->gameObject().SetActive(false);
  ExpectNear(bug.transform().localPosition(), authored);
  EXPECT_FALSE(bug.isAnimating);
  // The player has to be out of reach before the item is switched on, or the insect would rightly
  // start running again.
  player->transform().SetPosition(kFar + kAside);
  bush->gameObject().SetActive(true);
  Frames(60);
  EXPECT_FALSE(bug.canMove) << "back from the pool it waits for the player again";
  ExpectNear(bug.transform().localPosition(), authored);

  // One never noticed does not look for the player while it is put away.
  Item* other = Place("field/bug_bush", kFar + Vec3(20.f, 0.f, 0.f));
  Insect& waiting = *InsectsOf(*other)[0];
  // One frame lets the insect begin its normal life, with the player too far away to be noticed,
  // before it is put away.
  Frames(1);
  other->gameObject().SetActive(false);
  player->transform().SetPosition(waiting.transform().position() + Vec3(2.f, 0.f, 0.f));
  Frames(60);
  EXPECT_FALSE(waiting.canMove);
}

TEST_F(InsectTest, ACaughtInsectComesBackWithItsItem) {
  Item* bush = Place("field/bug_bush");
  Insect& bug = *InsectsOf(*bush)[0];
  Character* catcher = Spawn("newt", Team::Enemy, bug.transform().position(), 1);
  Frames(60);
  ASSERT_FALSE(bug.food->gameObject().activeSelf()) << "eaten";
  // Taken away before the item returns; otherwise the catcher would be on the spot to catch the
  // restored insect again.
  catcher->transform().SetPosition(kFar - kAside);
  bush->gameObject().SetActive(false);
  Frames(1);
  bush->gameObject().SetActive(true);
  // Checked before another frame runs, so the body must be back as soon as the item is active.
  EXPECT_TRUE(bug.food->gameObject().activeSelf()) << "its body is its food";
  EXPECT_EQ(bug.food->transform().parent(), &bug.transform());
  EXPECT_TRUE(bug.coll->enabled());
}

// Put away while its body was still flying into a mouth, it comes back whole all the same.
TEST_F(InsectTest, AnInsectPutAwayMidCatchComesBackWithItsBody) {
  Item* bush = Place("field/bug_bush");
  Insect& bug = *InsectsOf(*bush)[0];
  Character* catcher = Spawn("newt", Team::Enemy, kFar - kAside, 3);
  Frames(1);
  catcher->transform().SetPosition(bug.transform().position());
  // Three frames are enough for the catch to begin but not for the food to arrive, which the
  // assertion below confirms.
  Frames(3);
  ASSERT_TRUE(bug.food->isCollecting);
  catcher->transform().SetPosition(kFar - kAside);
  bush->gameObject().SetActive(false);
  Frames(1);
  bush->gameObject().SetActive(true);
  // A full second would give a leftover of the old flight time to move, hide or resize the
  // restored body.
  Frames(60);
  EXPECT_TRUE(bug.food->gameObject().activeSelf());
  EXPECT_FALSE(bug.food->isCollecting);
  EXPECT_EQ(bug.food->transform().parent(), &bug.transform());
  EXPECT_GE(bug.food->transform().localScale().x, 0.8f);
}

TEST_F(InsectTest, OnlyACreaturesBodyCatchesNotItsSenses) {
  Item* bush = Place("field/bug_bush");
  Insect& bug = *InsectsOf(*bush)[0];
  const Vec3 at = bug.transform().position();
  // It stands 1.2 units away and is turned to face the bug, so its sensor covers the bug while its
  // body stays clear of it.
  Character* enemy = Spawn("newt", Team::Enemy, at + Vec3(1.2f, 0.f, 0.f), 1);
  enemy->transform().SetForward(Vec3(-1.f, 0.f, 0.f));
  Frames(10);
  EXPECT_TRUE(bug.coll->enabled()) << "its sensor reaches the bug, its body does not";
  enemy->transform().SetPosition(at);
  Frames(3);
  EXPECT_TRUE(bug.food->isCollecting);
}

}  // namespace
}  // namespace hatch
