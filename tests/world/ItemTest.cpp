/*
 * Breaks, reuses and randomizes berry bushes to check which berries reach an eater and in what
 * state they return to their bush. A hit goes in through TakeDamage, and the frames run after it
 * carry the berries to the eater's mouth, where they raise its level. Damage, food value, hidden
 * berries and the insect flag are set before the hit, because they decide the outcome. The level
 * and the number of berries still shown then serve as the two measures of what was eaten.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Pool.h"
#include "creatures/Head.h"
#include "platform/math/Angles.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Food.h"
#include "world/Item.h"

namespace hatch {
namespace {

using testing::CreatureFixture;
using testing::ExpectNear;

const Vec3 kFar(100.f, 0.f, 0.f);

// A playground berry bush (three berries, health 3) beside a newt that breaks it.
class ItemTest : public CreatureFixture {
 protected:
  Item* Bush(const Vec3& at) {
    Item* bush = Instantiate(*Templates::Get("playground/bush")->GetComponent<Item>());
    bush->transform().SetPosition(at);
    return bush;
  }
  // Reads each berry's own active flag, not that of its parents, so a berry on a switched-off bush
  // would still count as shown.
  static int ActiveFoods(const Item& item) {
    int n = 0;
    for (const Ref<Food>& food : item.foods) n += food->gameObject().activeSelf();
    return n;
  }
};

TEST_F(ItemTest, ABrokenBushSendsItsBerriesIntoTheBreakersMouthOneAfterAnother) {
  Character* eater = Spawn("newt", Team::Player, kFar, 2);
  eater->food = 3;
  // Equal to the bush's health of 3, so a single hit breaks it.
  eater->damage = 3;
  Item* bush = Bush(kFar + Vec3(0.f, 0.f, 1.5f));
  ASSERT_EQ(bush->foods.size(), 3u);
  Transform* mouth = eater->creature->head->hit.get();
  ASSERT_NE(mouth, nullptr);
  std::vector<float> mouthGaps;  // how far each berry is from the mouth when it is eaten
  // The listener copies the berry's pointer but refers to mouthGaps, which has to outlive the
  // flights. It measures at the moment of eating, because afterwards the berry is back on the
  // bush, 1.5 units from the eater.
  for (const Ref<Food>& food : bush->foods)
    food->onEat.AddListener(
        [&mouthGaps, mouth, f = food.get()](Character*) {
          mouthGaps.push_back(glm::length(f->transform().position() - mouth->position()));
        },
        nullptr);

  // The checks up to the next frame show that breaking disables the collider and hides the models
  // at once, while the berries set off only as frames run.
  bush->TakeDamage(eater, bush->transform().position());
  EXPECT_FALSE(bush->alive());
  EXPECT_FALSE(bush->coll->enabled());
  for (const Ref<MeshRenderer>& model : bush->models)
    EXPECT_FALSE(model->gameObject().activeSelf());
  Frames(1);
  EXPECT_TRUE(bush->foods[0]->isCollecting);
  EXPECT_EQ(bush->foods[0]->transform().parent(), mouth) << "it flies in the mouth's frame";
  EXPECT_TRUE(bush->foods[0]->trail->enabled());
  EXPECT_FALSE(bush->foods[2]->isCollecting) << "the last one leaves a third of a second later";

  // One second covers the staggered departures as well as the last berry's flight.
  Frames(60);
  EXPECT_EQ(eater->level->value(), 2 + 3 * 3 * 1) << "three berries of value 1, food 3";
  ASSERT_EQ(mouthGaps.size(), 3u);
  for (float gap : mouthGaps) EXPECT_LT(gap, 0.01f);
  EXPECT_EQ(ActiveFoods(*bush), 0) << "eaten berries hide";
  for (const Ref<Food>& food : bush->foods) {
    EXPECT_FALSE(food->isCollecting);
    EXPECT_FALSE(food->trail->enabled());
    EXPECT_EQ(food->transform().parent(), &bush->transform()) << "back on the bush for later";
  }
}

TEST_F(ItemTest, FoodStaysWhenNothingMayTakeIt) {
  struct Case {
    const char* name;
    bool hasInsects;
    int hiddenBefore;  // berries already hidden when the bush breaks
    int eaten;
  };
  // All start from level 1 and three berries. With insects nothing flies, so the level stays 1 and
  // three berries remain; with two hidden, the single shown berry is eaten, giving level 2 and 3 -
  // 2 - 1 = 0 berries shown.
  const Case cases[] = {
      {"insects hide under it", true, 0, 0},
      {"only the shown berries fly", false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character* eater = Spawn("newt", Team::Player, kFar, 1);
    eater->damage = 3;
    Item* bush = Bush(kFar + Vec3(0.f, 0.f, 1.5f));
    bush->hasInsects = c.hasInsects;
    for (int j = 0; j < c.hiddenBefore; ++j) bush->foods[j]->gameObject().SetActive(false);
    bush->TakeDamage(eater, bush->transform().position());
    Frames(60);
    EXPECT_EQ(eater->level->value(), 1 + c.eaten);
    EXPECT_EQ(ActiveFoods(*bush), 3 - c.hiddenBefore - c.eaten);
    eater->Destroy();
    Destroy(&bush->gameObject());
    Frames(1);
  }
}

// A bush handed out again while its berries were still flying to an eater (its tile was
// refilled) stands with fresh berries: the old flights end, they do not take the new ones.
TEST_F(ItemTest, ABushPlacedAgainWhileItsBerriesFlyKeepsItsFreshBerries) {
  Character* eater = Spawn("newt", Team::Player, kFar, 2);
  eater->damage = 100;
  const Item* templ = Templates::Get("playground/bush")->GetComponent<Item>();
  Transform& tile = GameObject::Create("Tile")->transform();
  Item* bush = Pool::active()->Get(templ, &tile);
  bush->transform().SetPosition(kFar + Vec3(0.f, 0.f, 1.5f));
  bush->Randomize();
  // Hidden berries do not fly, so all are switched on to make sure that the first one is in flight
  // when the bush is cleared.
  for (const Ref<Food>& food : bush->foods) food->gameObject().SetActive(true);
  bush->TakeDamage(eater, bush->transform().position());
  Frames(1);
  ASSERT_TRUE(bush->foods[0]->isCollecting);
  bush->Clear();
  // The pool must hand back the very same bush; with another one, the old flights could not meet
  // the fresh berries and the test would prove nothing.
  ASSERT_EQ(Pool::active()->Get(templ, &tile), bush);
  bush->Randomize();
  // Counted after Randomize instead of assumed to be three, so the check holds however many
  // berries it leaves shown.
  const int shown = ActiveFoods(*bush);
  Frames(60);
  EXPECT_EQ(ActiveFoods(*bush), shown);
  for (const Ref<Food>& food : bush->foods) {
    EXPECT_FALSE(food->isCollecting);
    EXPECT_FALSE(food->trail->enabled());
    EXPECT_EQ(food->transform().parent(), &bush->transform());
    EXPECT_GE(food->transform().localScale().x, 0.8f);
  }
  EXPECT_EQ(eater->level->value(), 2) << "nothing of the new bush is eaten";
}

TEST_F(ItemTest, EveryHitOnATrapCostsTheAttackerItsDamageAlsoTheLastOne) {
  // Level 10 pays for three hits at 3 each: 10, 7, 4, 1. The third hit also breaks the bush, and a
  // fourth that still counted would push the level below 1.
  Character* a = Spawn("newt", Team::Player, kFar, 10);
  Item* bush = Bush(kFar + Vec3(0.f, 0.f, 1.5f));
  bush->damage = 3;
  bush->hasInsects = true;  // keep the berries out of the count
  for (int hit = 1; hit <= 3; ++hit) bush->TakeDamage(a, bush->transform().position());
  EXPECT_FALSE(bush->alive());
  EXPECT_EQ(a->level->value(), 1);
  bush->TakeDamage(a, bush->transform().position());
  EXPECT_EQ(a->level->value(), 1) << "a broken item is not hit";
}

TEST_F(ItemTest, RandomizeRestoresTheAuthoredPlaceWithAFreshSizeAndTilt) {
  Item* bush = Bush(kFar);
  Food& food = *bush->foods[0];
  const Vec3 authored = food.transform().localPosition();
  // Detached and moved far off, as if left behind by a flight, so Randomize has to restore both
  // the parent and the local position.
  food.transform().SetParent(nullptr);
  food.transform().SetPosition(Vec3(7.f));
  // Size and tilt are random, so twenty draws are checked against the limits instead of one.
  for (int i = 0; i < 20; ++i) {
    food.Randomize();
    EXPECT_EQ(food.transform().parent(), &bush->transform());
    ExpectNear(food.transform().localPosition(), authored);
    const float s = food.transform().localScale().x;
    EXPECT_GE(s, 0.8f);
    EXPECT_LE(s, 1.2f);
    const Vec3 e = food.transform().localEulerAngles();
    for (float tilt : {e.x, e.z}) {
      // Brings angles from the 0 to 360 range into a signed one: 355 becomes -5, which the limits
      // below can judge.
      const float t = tilt > 180.f ? tilt - 360.f : tilt;
      EXPECT_NEAR(t, std::round(t), 1e-3f) << "whole degrees";
      // The limits are uneven: -5 may occur but 5 may not, as in a whole-number draw that leaves
      // out its upper end. Rounding first keeps a value like -5.0001 from failing.
      EXPECT_GE(std::round(t), -5.f);
      EXPECT_LE(std::round(t), 4.f);
    }
  }
  // A rate of -1 turns the random tilt off. The 90 degree turn set next is a wrong rotation on
  // purpose, so the check fails unless Randomize really writes the authored angles back.
  food.rotationRate = -1;
  food.transform().SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
  food.Randomize();
  ExpectNear(food.transform().localEulerAngles(), food.angles);  // the authored rotation stays
}

}  // namespace
}  // namespace hatch
