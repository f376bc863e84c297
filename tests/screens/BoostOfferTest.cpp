/*
 * Checks from which world the two boost offers of the upgrade screen appear, by setting the world,
 * showing the screen and counting the hidden boosts that wait in the world.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "tests/screens/EconomyFixture.h"
#include "world/Boost.h"
#include "world/World.h"

namespace hatch {
namespace {

// The shipped offers on the upgrade screen: level-up for 5 gems, magnet for 10.
class BoostOfferTest : public testing::EconomyFixture {
 protected:
  // The offers' hidden boosts waiting in the world.
  int Prepared() const {
    int n = 0;
    for (const Boost* b : world->gameObject().GetComponentsInChildren<Boost>(true))
      if (!b->useCount && !b->gameObject().activeSelf()) ++n;
    return n;
  }
};

TEST_F(BoostOfferTest, TheLevelUpShowsFromWorldIndexTwoAndTheMagnetFromThree) {
  EXPECT_EQ(upgrade->lelelUp->costLabel->text, "<sprite=1>5");
  EXPECT_EQ(upgrade->magnet->costLabel->text, "<sprite=1>10");
  struct Case {
    int world;
    bool levelUp, magnet;
  };
  // The screen is shown again for each case without being hidden, so boosts left from an earlier
  // round would add up: at world 3 the count must be 2, not 3 with the level-up prepared at world
  // 2.
  for (const Case& c :
       {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{7, true, true}}) {
    SCOPED_TRACE(c.world);
    Data::SetWorld(c.world);
    upgrade->Show();
    EXPECT_EQ(Shown(upgrade->lelelUp.get()), c.levelUp);
    EXPECT_EQ(Shown(upgrade->magnet.get()), c.magnet);
    EXPECT_EQ(Prepared(), int{c.levelUp} + int{c.magnet}) << "one boost per offer, none left over";
  }
  EXPECT_FALSE(upgrade->magnet->label->text.empty()) << "the magnet's own caption";
}

}  // namespace
}  // namespace hatch
