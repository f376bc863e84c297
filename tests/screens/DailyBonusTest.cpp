/*
 * Follows the daily creature offer from the upgrade screen that opens it to the world played with
 * the reward. Showing that screen picks the creature from the saved world, the saved day and the
 * slots' unlock flags, so tests set these before ShowUpgradeAt. An offer then ends by being
 * closed, by the upgrade screen hiding or by a granted reward, while a missing advertisement only
 * suspends it. A reward passes from the slot to the collection and on to a rebuilt world, and is
 * checked in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/DailyBonus.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The shipped collection: Newt (the starter), Scorpling (world 3, +1 Damage), Beetle (world
// 6, +1 Food), ... and the Legendary Golden one, buyable at any world.
class DailyBonusTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // A failed ASSERT leaves only the function it stands in, so without this return a broken base
    // setup would go on to use a null game.
    if (HasFatalFailure()) return;
    bonus = game->dailyBonus.get();
    collection = game->creatures.get();
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(collection, nullptr);
    newt = &Slot("Newt");
    scorpling = &Slot("Scorpling");
  }
  // A reference has to be returned even for an unknown name, so after recording the failure it
  // falls back to the first slot. The collection must not be empty.
  CreatureButton& Slot(const std::string& name) {
    for (const Ref<CreatureButton>& s : collection->creatures)
      if (s->gameObject().name == name) return *s;
    ADD_FAILURE() << "no slot " << name;
    return *collection->creatures.front();
  }
  // The world is set first because the offer is chosen as the screen shows; the wait lets the
  // popup finish opening.
  void ShowUpgradeAt(int world) {
    Data::SetWorld(world);
    upgrade->Show();
    rt.Advance(0.3f);
  }
  DailyBonus* bonus = nullptr;
  Creatures* collection = nullptr;
  CreatureButton* newt = nullptr;
  CreatureButton* scorpling = nullptr;
};

TEST_F(DailyBonusTest, TheUpgradeScreenOffersTheWaitingCreatureOnceAPlayDay) {
  ShowUpgradeAt(2);
  EXPECT_FALSE(bonus->shown()) << "nothing waits before world 3; the Legendary one never";
  ShowUpgradeAt(3);
  ASSERT_TRUE(bonus->shown());
  EXPECT_EQ(bonus->creature(), scorpling);
  EXPECT_EQ(bonus->icon->color, Color(0.f, 0.f, 0.f, 1.f)) << "a silhouette";
  EXPECT_TRUE(Shown(bonus->damageIcon.get())) << "the slot's own bonus";
  EXPECT_EQ(bonus->damageBonus->text, "+1");
  EXPECT_FALSE(Shown(bonus->levelIcon.get()));
  EXPECT_FALSE(Shown(bonus->foodIcon.get()));
  bonus->Close();
  rt.Advance(0.3f);
  EXPECT_FALSE(bonus->shown());

  // Scorpling is still locked here, so only the once-a-day rule can keep the offer shut.
  ShowUpgradeAt(4);
  EXPECT_FALSE(bonus->shown()) << "once a play day";
  scorpling->SetUnlocked(true);
  // The new day permits another offer, and unlocking Scorpling above makes Beetle, due at world 6,
  // the next in line.
  Data::SetDay(Data::day() + 1);
  ShowUpgradeAt(6);
  ASSERT_TRUE(bonus->shown()) << "the next day again, the next creature waiting";
  EXPECT_EQ(bonus->creature(), &Slot("Beetle"));
  EXPECT_TRUE(Shown(bonus->foodIcon.get()));
  EXPECT_FALSE(Shown(bonus->damageIcon.get()));
}

TEST_F(DailyBonusTest, PlayPressedPastTheOfferTakesItAwayWithTheUpgradeScreen) {
  ShowUpgradeAt(3);
  ASSERT_TRUE(bonus->shown());
  const int before = clicks();
  upgrade->Hide(true);
  rt.Advance(0.3f);
  EXPECT_FALSE(bonus->shown());
  EXPECT_EQ(clicks(), before) << "no button was pressed on it";
}

TEST_F(DailyBonusTest, NothingOpensWithNoCreatureWaiting) {
  // Newt is the starter and Scorpling the only other creature due by world 3, so this leaves none
  // to offer.
  scorpling->SetUnlocked(true);
  ShowUpgradeAt(3);
  EXPECT_FALSE(bonus->shown());
  bonus->Show(nullptr);
  EXPECT_FALSE(bonus->shown());
  // Offer has to answer false when the game has no collection at all.
  game->creatures = nullptr;
  EXPECT_FALSE(bonus->Offer());
}

TEST_F(DailyBonusTest, TheRewardUnlocksTheCreatureAndPlaysABonusWorldWithIt) {
  GrantAds(true);
  ShowUpgradeAt(3);
  ASSERT_TRUE(bonus->shown());
  std::vector<CreatureButton*> announced;
  // Added before the press so that an announcement made too early would be recorded as well.
  scorpling->onSelect.AddListener([&](CreatureButton* s) { announced.push_back(s); });
  const int damageBonus = upgrade->damage->bonus();
  // Kept only to compare addresses; the old world may be gone by then, so it must not be
  // dereferenced.
  const World* before = world;
  bonus->play->onClick.Invoke();
  EXPECT_TRUE(scorpling->isUnlocked());
  EXPECT_TRUE(scorpling->isSelected());
  EXPECT_EQ(upgrade->damage->bonus(), damageBonus + 1) << "its bonus granted";
  // The choice is stored within the press itself, ahead of the animation and the announcement.
  EXPECT_EQ(Data::creature(), scorpling->index());
  EXPECT_EQ(Data::creature(), 1);
  EXPECT_TRUE(announced.empty()) << "announced once its picture has lit up";
  // The last 0.3 s is the popup's closing time, added to the 2.25 s before it.
  rt.Advance(2.25f + 0.3f);
  EXPECT_FALSE(bonus->shown());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced.front(), scorpling);
  EXPECT_EQ(collection->selected.get(), scorpling) << "the collection took the selection";
  EXPECT_FALSE(newt->isSelected()) << "one creature selected";
  // Newt and Scorpling.
  EXPECT_EQ(collection->GetUnlockedCount(), 2);
  rt.Advance(2.f);
  ASSERT_NE(game->world.get(), nullptr);
  EXPECT_NE(game->world.get(), before) << "a world built for it";
  EXPECT_FALSE(upgrade->canvas->enabled()) << "played at once";
  EXPECT_EQ(Data::world(), 3) << "the same world index";
}

TEST_F(DailyBonusTest, WithNoAdvertisementPlayComesBackAfterFiveSeconds) {
  GrantAds(false);
  ShowUpgradeAt(3);
  bonus->Unlock();
  EXPECT_EQ(Reported("Ad:Request:CreatureScorpling:World003"), 0.0) << "\"Creature\" + the slot";
  rt.Advance(0.3f);
  // The button has shrunk away and the offer is disabled, so it can't be pressed again during the
  // wait. Both are back 5.3 s after the request, with the creature still locked.
  EXPECT_FLOAT_EQ(bonus->play->transform().localScale().x, 0.f);
  EXPECT_FALSE(bonus->enabled());
  rt.Advance(5.f);
  EXPECT_TRUE(bonus->enabled());
  EXPECT_FLOAT_EQ(bonus->play->transform().localScale().x, 1.f);
  EXPECT_FALSE(scorpling->isUnlocked());
}

}  // namespace
}  // namespace hatch
