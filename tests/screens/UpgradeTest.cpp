/*
 * Checks the upgrade screen between worlds: what its three tracks charge and show, and how its
 * entries grow in, take presses and shrink away. A press on a track goes through Apply(), which
 * takes money when the price can be paid, otherwise asks for an advertisement, and does nothing at
 * the cap. Advertisements pay out here only after GrantAds(true). What the screen offers depends
 * on the stored world index, so that index has to be set before Show().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Data.h"
#include "creatures/Player.h"
#include "platform/time/Time.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The shipped tracks: Level from 1 (cap 100000), Damage from 4 (cap 60), Food from 3 (cap 100000),
// each 10 money a level.
class UpgradeTest : public testing::EconomyFixture {
 protected:
  UpgradeButton& level() { return *upgrade->level; }
  UpgradeButton& damage() { return *upgrade->damage; }
  UpgradeButton& food() { return *upgrade->food; }
  // Both icons are checked, since a track must not offer an advertisement and a price together.
  // This and OffersPrice() can both be false, as when the offer is withdrawn, so one is not the
  // negation of the other.
  static bool OffersAd(const UpgradeButton& t) {
    return Shown(t.adIcon.get()) && !Shown(t.money.get());
  }
  static bool OffersPrice(const UpgradeButton& t) {
    return Shown(t.money.get()) && !Shown(t.adIcon.get());
  }
  // Adds the difference, which may be negative: going from 70 to 10 adds -60.
  void SetMoney(int amount) { money().Add(amount - money().value()); }
  // The order matters, because Show() lays the screen out for the world stored at that moment.
  void ShowAt(int world) {
    Data::SetWorld(world);
    upgrade->Show();
  }
  // The player leaves its egg once play has started.
  bool Started() const { return game->player->gameObject().activeSelf(); }
};

TEST_F(UpgradeTest, ANewTrackShowsLevelOneAnEmptyBarAndCostsTen) {
  level().UpdateState();
  EXPECT_EQ(level().valueLabel->text, "1");
  EXPECT_FLOAT_EQ(level().progressBar->fillAmount, 0.f);
  EXPECT_EQ(level().cost(), 10);
  EXPECT_TRUE(OffersAd(level())) << "no money yet";
  EXPECT_EQ(level().deltaLabel->text, "+2") << "the shipped tracks give 2 per advertisement";
  SetMoney(10);
  // The face is worked out anew from value and money here. With 10 in hand the price of 1 × 10 can
  // just be paid, so the offer turns from advertisement to price.
  level().UpdateState();
  EXPECT_TRUE(OffersPrice(level()));
  EXPECT_EQ(level().costLabel->text, "<sprite=0>10");
  EXPECT_EQ(level().bonusLabel->text, "+0");
  EXPECT_FALSE(Shown(level().bonusIcon.get()));
}

TEST_F(UpgradeTest, MoneyBuysALevelAtValueTimesTheStepPrice) {
  struct Case {
    int value, money;
    int valueAfter, moneyAfter;
  };
  // The price is the current value times 10. At value 3 it is 30, leaving 70 of 100; at value 1 it
  // is 10, leaving 0; at value 5 it is 50, one more than the 49 in hand.
  const Case cases[] = {
      {3, 100, 4, 70},  // 3 × 10 taken
      {1, 10, 2, 0},    // exactly enough: bought, not offered for an ad
      {5, 49, 5, 49},   // short: the advertisement, which never loads here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    level().SetValue(c.value);
    SetMoney(c.money);
    // Drops the reports of the case before, so that the look-up below can only find this one's.
    events.clear();
    level().Apply();
    rt.Advance(1.1f);  // past the guard of an ad request
    EXPECT_EQ(level().value(), c.valueAfter);
    EXPECT_EQ(money().value(), c.moneyAfter);
    if (c.valueAfter != c.value) {
      EXPECT_EQ(level().valueLabel->text, std::to_string(c.valueAfter));
      EXPECT_EQ(Reported("Upgrade:Level:World000"), c.valueAfter);
    } else {
      // NaN stands for no such report. It compares unequal even to itself, hence isnan() and not
      // EXPECT_EQ.
      EXPECT_TRUE(std::isnan(Reported("Upgrade:Level:World000")));
    }
  }
}

TEST_F(UpgradeTest, AtTheCapTheTrackReadsMaxAndIgnoresPresses) {
  food().SetValue(food().maxValue);
  // At the cap of 100000 a further step would cost 1000000, far more than this. The cap therefore
  // has to be tested before the price, or the track would offer an advertisement.
  SetMoney(1000);
  food().UpdateState();
  EXPECT_EQ(food().costLabel->text, "MAX");
  EXPECT_FLOAT_EQ(food().progressBar->fillAmount, 1.f);
  EXPECT_FALSE(Shown(food().adIcon.get()));
  const int before = clicks();
  food().Apply();
  EXPECT_EQ(clicks(), before) << "not even the click";
  EXPECT_EQ(money().value(), 1000);
  EXPECT_EQ(food().value(), food().maxValue);
}

// One below the cap, a reward of 2 would land one above it, so the sum has to be clamped. With no
// money the press takes the advertisement, and the reward arrives within Apply(), before any frame
// is stepped.
TEST_F(UpgradeTest, ARewardedStepStopsAtTheCap) {
  GrantAds(true);
  level().addRewarded = 2;
  level().SetValue(level().maxValue - 1);
  level().Apply();
  EXPECT_EQ(level().value(), level().maxValue);
  EXPECT_EQ(level().costLabel->text, "MAX");
  EXPECT_EQ(money().value(), 0) << "nothing paid for an advertisement";
}

TEST_F(UpgradeTest, AShortTrackAsksForAnAdvertisementAndIgnoresPressesForARealSecond) {
  const int before = clicks();
  damage().Apply();
  EXPECT_EQ(clicks(), before + 1);
  // With game time stopped, a guard counted in it would never lift. In real time the second press
  // comes after 0.5 s and is dropped, the third after 0.5 + 0.6 = 1.1 s and is taken.
  Time::SetTimeScale(0.f);
  rt.Advance(0.5f);
  damage().Apply();
  EXPECT_EQ(clicks(), before + 1) << "guarded";
  rt.Advance(0.6f);
  GrantAds(true);
  damage().Apply();
  EXPECT_EQ(clicks(), before + 2);
  // One reward above the starting value: the first press found no advertisement and paid nothing,
  // and the guarded one did not count.
  EXPECT_EQ(damage().value(), damage().addValue + damage().addRewarded);
}

TEST_F(UpgradeTest, EveryUpgradeRefreshesAllThreeTracks) {
  SetMoney(45);  // Level 10, Damage 40, Food 30: all affordable
  upgrade->UpdateTexts();
  EXPECT_TRUE(OffersPrice(damage()));
  EXPECT_EQ(damage().costLabel->text, "<sprite=0>40");
  // Paying 10 leaves 35, which no longer covers Damage at 40 but still covers Food at 30, while
  // Level now costs 2 × 10 = 20. The tracks share one purse, so each purchase has to refresh them
  // all.
  level().Apply();
  EXPECT_EQ(money().value(), 35);
  EXPECT_TRUE(OffersAd(damage())) << "no longer affordable, at once";
  EXPECT_TRUE(OffersPrice(food()));
  EXPECT_EQ(level().costLabel->text, "<sprite=0>20");
  EXPECT_EQ(level().valueLabel->text, "2");
}

TEST_F(UpgradeTest, TheFirstWorldOffersOnlyPlayGrowingInBeforeItTakesPresses) {
  ShowAt(0);
  EXPECT_TRUE(upgrade->canvas->enabled());
  // The casts give these differently typed entries one common type, which the braced list needs.
  for (const Component* entry : {static_cast<const Component*>(upgrade->globalProgress.get()),
                                 static_cast<const Component*>(upgrade->achievement.get()),
                                 static_cast<const Component*>(upgrade->skinPanel.get()),
                                 static_cast<const Component*>(upgrade->dailyReward.get())})
    EXPECT_FALSE(Shown(entry)) << entry->gameObject().name;
  EXPECT_FALSE(upgrade->buttons->gameObject().activeSelf());
  EXPECT_TRUE(info->gemPlus->activeSelf());
  // The label's right edge stands further in while the plus is shown; once play begins and the
  // plus is gone it is at -15.
  EXPECT_FLOAT_EQ(info->gemLabel->offsetMax().x, -60.f);
  const Transform& play = upgrade->play->transform();
  EXPECT_FLOAT_EQ(play.localScale().x, 0.f);
  rt.Advance(1.45f);
  EXPECT_FLOAT_EQ(play.localScale().x, 0.f) << "still waiting";
  // An accepted press starts the world within 0.6 s, so the 0.7 s that follow would be enough to
  // reveal one that was wrongly taken. The same wait lets the button reach full size.
  upgrade->Play();
  rt.Advance(0.7f);
  EXPECT_FALSE(Started()) << "a press before it grew in is ignored";
  EXPECT_FLOAT_EQ(play.localScale().x, 1.f);
  EXPECT_TRUE(upgrade->enabled());
}

TEST_F(UpgradeTest, TheSecondWorldGrowsEverythingInAndLaterOnesTakePressesAtOnce) {
  ShowAt(1);
  EXPECT_TRUE(upgrade->buttons->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(upgrade->buttons->localScale().x, 0.f);
  EXPECT_FLOAT_EQ(upgrade->play->transform().localScale().x, 1.f) << "play stays";
  // Although play is at full size already, the screen takes no presses until the other entries
  // have grown in too.
  EXPECT_FALSE(upgrade->enabled());
  rt.Advance(1.8f);
  EXPECT_TRUE(upgrade->enabled());
  EXPECT_FLOAT_EQ(upgrade->skinPanel->transform().localScale().x, 1.f);

  // No time is advanced after this, so full size and readiness have to be there as soon as Show()
  // returns.
  ShowAt(2);
  EXPECT_TRUE(upgrade->enabled());
  EXPECT_FLOAT_EQ(upgrade->buttons->localScale().x, 1.f);
}

TEST_F(UpgradeTest, TheCollectionEntryCallsAttentionOnceItHasGrownIn) {
  // A collection whose second creature can be bought from world 1.
  GameObject* holder = GameObject::Create("CreaturesHolder");
  // The collection is built under an inactive holder and switched on only after its list and
  // unlock world are set, so its components do not come alive half filled.
  holder->SetActive(false);
  GameObject* object = GameObject::Create("Creatures", &holder->transform());
  Creatures* creatures = object->AddComponent<Creatures>();
  CreatureButton* starter =
      GameObject::Create("Starter", &object->transform())->AddComponent<CreatureButton>();
  CreatureButton* slot =
      GameObject::Create("Waiting", &object->transform())->AddComponent<CreatureButton>();
  slot->unlockWorld = 1;
  creatures->creatures = {starter, slot};
  holder->SetActive(true);
  game->creatures = creatures;
  const Image& badge = *upgrade->skinPanel->annotation;

  ShowAt(1);
  // The growing takes up to 1.8 s in the second world: at 1.5 s the badge is still off, and 0.3 s
  // later it is on.
  rt.Advance(1.5f);
  EXPECT_FALSE(badge.enabled()) << "not before the entry has grown in";
  rt.Advance(0.3f);
  EXPECT_TRUE(badge.enabled());
  EXPECT_TRUE(upgrade->dailyReward->annotation->enabled()) << "the first day's cell waits";
  EXPECT_FALSE(upgrade->achievement->annotation->enabled()) << "no reward ready";

  upgrade->Hide(false);
  EXPECT_FALSE(badge.enabled());
  ShowAt(2);
  EXPECT_TRUE(badge.enabled()) << "at once from the third world";
  // The slot was the only creature left to buy, so the next Show() has nothing to call attention
  // to.
  slot->SetUnlocked(true);
  ShowAt(3);
  EXPECT_FALSE(badge.enabled()) << "bought: nothing waits";
}

TEST_F(UpgradeTest, PlayShrinksTheScreenAndStartsTheWorldOnlyWhenAsked) {
  ShowAt(2);
  upgrade->Hide(false);
  rt.Advance(0.6f);
  EXPECT_FALSE(upgrade->canvas->enabled());
  EXPECT_FALSE(Started()) << "a bonus world starts on its own";

  ShowAt(2);
  // Hide(true) asks for the world to start once the screen has shrunk. ForceHide() closes the
  // canvas at once and has to cancel that request too, or the world would start during the wait
  // below.
  upgrade->Hide(true);
  upgrade->ForceHide();
  EXPECT_FALSE(upgrade->canvas->enabled());
  rt.Advance(0.6f);
  EXPECT_FALSE(Started()) << "nothing pending after a forced hide";

  ShowAt(2);
  SetMoney(0);
  upgrade->UpdateTexts();
  ASSERT_TRUE(OffersAd(level()));
  upgrade->Play();
  EXPECT_FALSE(upgrade->enabled());
  EXPECT_FALSE(OffersAd(level())) << "the offer is withdrawn";
  EXPECT_FALSE(info->gemPlus->activeSelf());
  EXPECT_FLOAT_EQ(info->gemLabel->offsetMax().x, -15.f);
  // Presses are refused from the moment of Play(), but the canvas stays up while it shrinks: still
  // there at 0.4 s, gone at 0.6 s, and only then does the creature leave its egg.
  rt.Advance(0.4f);
  EXPECT_TRUE(upgrade->canvas->enabled());
  EXPECT_FALSE(Started());
  rt.Advance(0.2f);
  EXPECT_FALSE(upgrade->canvas->enabled());
  EXPECT_TRUE(Started());
}

}  // namespace
}  // namespace hatch
