/*
 * Drives the two wallets and the gem offer through their public calls, then checks balances,
 * running totals, labels, stored keys, sounds and animations against each other. The tests read
 * shared state, namely the saved data, the active Effect's sound counters and the fixture's
 * simulated time. Sound checks therefore take a count first and compare with it later. Balances
 * change within the call itself, while flights, pops and punches need rt.Advance before their end
 * state can be checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Data.h"
#include "core/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "screens/Currency.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The HUD's two wallets, "Money" and "Gems", as a new player has them, and the gem offer.
class CurrencyTest : public testing::EconomyFixture {
 protected:
  // Needs an active Effect, so call it only once SetUp has built the scene.
  Effect& effect() { return *Effect::active(); }
};

TEST_F(CurrencyTest, ANewPlayerHasTheStartingBalancesCountedAsEarned) {
  EXPECT_EQ(money().value(), 0);
  EXPECT_EQ(gems().value(), 10);
  // The ten starting gems go into the earned total too, so balance equals earned minus spent from
  // the start: 10 - 0 = 10.
  EXPECT_EQ(gems().earn(), 10);
  EXPECT_EQ(gems().spend(), 0);
  EXPECT_EQ(gems().label->text, "10");
  EXPECT_EQ(gems().icon, "<sprite=1>");
  EXPECT_EQ(money().icon, "<sprite=0>");
}

TEST_F(CurrencyTest, EarningAndSpendingKeepTheirOwnTotalsUnderTheWalletsName) {
  money().Add(100);
  // A negative amount is a purchase: it lowers the balance and raises the spent total by its size,
  // leaving the earned total at 100.
  money().Add(-30);
  EXPECT_EQ(money().value(), 70);
  EXPECT_EQ(money().earn(), 100);
  EXPECT_EQ(money().spend(), 30);
  EXPECT_EQ(money().label->text, "70");
  EXPECT_EQ(store.GetInt("Money"), 70);
  EXPECT_EQ(store.GetInt("MoneyEarn"), 100);
  EXPECT_EQ(store.GetInt("MoneySpend"), 30);
  EXPECT_EQ(gems().value(), 10) << "the other wallet is apart";
}

// An endless game earns without end: the running totals stop at the largest int instead of
// wrapping round to a negative (the bot has earned 1.6 billion by world 500).
TEST_F(CurrencyTest, TotalsAndBalanceStopAtTheLargestIntInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Seeded through Data to sit 10 below the limit, so adding 1000 would overshoot it by 990.
  Data::Set("Money", kMax - 10);
  Data::Set("MoneyEarn", kMax - 10);
  Data::Set("MoneySpend", kMax - 10);
  money().Add(1000);
  EXPECT_EQ(money().value(), kMax);
  EXPECT_EQ(money().earn(), kMax);
  // The three figures are capped separately. After this the balance is kMax - 1000 while both
  // totals stand at kMax, so earned minus spent no longer gives the balance.
  money().Add(-1000);
  EXPECT_EQ(money().value(), kMax - 1000);
  EXPECT_EQ(money().spend(), kMax);
}

TEST_F(CurrencyTest, AddingNothingIsSilent) {
  const int sounds = effect().moneySound->playCount();
  money().Add(0);
  bool called = false;
  GameObject* figure = GameObject::Create("Figure");
  // With a zero amount the callback is dropped, not called early, so a caller can't count on it to
  // continue. The 1.5 s wait outlasts a real flight, which lands within 1.1 s, and would catch a
  // late call.
  gems().Add(0, figure->transform(), [&called] { called = true; });
  rt.Advance(1.5f);
  EXPECT_EQ(effect().moneySound->playCount(), sounds);
  EXPECT_FALSE(called);
  EXPECT_EQ(money().earn(), 0);
  EXPECT_EQ(gems().earn(), 10);
  // Asks for the key because reading a 0 could not tell a missing entry from a written one.
  EXPECT_FALSE(store.HasKey("MoneySpend"));
}

TEST_F(CurrencyTest, CheckAnswersWhetherThePriceCanBePaidWithoutTakingIt) {
  money().Add(50);
  const int noMoney = effect().noMoneySound->playCount();
  const int clicks = effect().clickSound->playCount();
  EXPECT_TRUE(money().Check(50)) << "equal is enough";
  EXPECT_EQ(effect().noMoneySound->playCount(), noMoney);
  EXPECT_FALSE(money().Check(51));
  EXPECT_EQ(effect().noMoneySound->playCount(), noMoney + 1);
  EXPECT_EQ(effect().clickSound->playCount(), clicks + 1) << "the store's click, no panel";
  EXPECT_FALSE(gemStore->shown());
  EXPECT_EQ(money().value(), 50);
  rt.Advance(1.5f);
  EXPECT_FLOAT_EQ(money().transform().localScale().x, 1.f) << "the punch settles";
}

TEST_F(CurrencyTest, GemsShortOpenTheGemOffer) {
  EXPECT_FALSE(gemStore->shown());
  EXPECT_TRUE(gems().Check(10));
  EXPECT_FALSE(gemStore->shown());
  const int noMoney = effect().noMoneySound->playCount();
  EXPECT_FALSE(gems().Check(11));
  EXPECT_EQ(effect().noMoneySound->playCount(), noMoney + 1);
  EXPECT_TRUE(gemStore->shown());
  EXPECT_TRUE(gemStore->raycaster->enabled());
  // shown() is true at once, but the panel needs this time to reach full size.
  rt.Advance(0.3f);
  EXPECT_FLOAT_EQ(gemStore->panel->localScale().x, 1.f) << "popped in";
  gemStore->Hide();
  // Touches are cut off as soon as closing starts; shown() is checked only after the closing
  // animation.
  EXPECT_FALSE(gemStore->raycaster->enabled());
  rt.Advance(0.3f);
  EXPECT_FALSE(gemStore->shown());
}

TEST_F(CurrencyTest, TheGemOfferPaysTwentyPerAdvertisementAtMostOnceASecond) {
  GrantAds(true);
  gemStore->Show();
  Time::SetTimeScale(0.f);  // the guard runs in real time, even with the game paused
  gemStore->Apply20();
  EXPECT_EQ(gems().value(), 30);
  EXPECT_EQ(Reported("Gems:Store:20:World000"), 20.0);
  gemStore->Apply20();
  EXPECT_EQ(gems().value(), 30) << "a second press within the second is ignored";
  // This press comes 0.9 s after the paid one and is refused. The next comes at 0.9 + 0.2 = 1.1 s
  // and pays, which shows that refused presses don't restart the second.
  rt.Advance(0.9f);
  gemStore->Apply20();
  EXPECT_EQ(gems().value(), 30);
  rt.Advance(0.2f);
  gemStore->Apply20();
  EXPECT_EQ(gems().value(), 50);
  EXPECT_TRUE(gemStore->shown()) << "the panel stays open";
  rt.Advance(1.5f);
  EXPECT_FLOAT_EQ(gemStore->amount20->localScale().x, 1.f) << "the figure is back";
}

TEST_F(CurrencyTest, AnAdvertisementNotWatchedPaysNothingAndTheOfferComesBack) {
  GrantAds(false);
  gemStore->Show();
  const int clicks = effect().clickSound->playCount();
  gemStore->Apply20();
  EXPECT_EQ(effect().clickSound->playCount(), clicks + 1);
  EXPECT_EQ(gems().value(), 10);
  // The offer is disabled while it waits and must come back by itself, with no further call from
  // outside.
  EXPECT_FALSE(gemStore->enabled());
  rt.Advance(1.1f);
  EXPECT_TRUE(gemStore->enabled());
  EXPECT_TRUE(gemStore->shown());
  gemStore->Hide();
  // Pressed with no time passed since Hide, so the offer must already refuse input while it is
  // closing.
  gemStore->Apply20();
  EXPECT_EQ(effect().clickSound->playCount(), clicks + 2) << "only the close clicked";
}

TEST_F(CurrencyTest, AFigureFliesIntoTheWalletAndComesBack) {
  GameObject* figure = GameObject::Create("Figure");
  figure->transform().SetLocalPosition(Vec3(5.f, 6.f, 0.f));
  bool called = false;
  gems().Add(20, figure->transform(), [&called] { called = true; });
  EXPECT_EQ(gems().value(), 30) << "the balance changes at once";
  EXPECT_EQ(gems().label->text, "30");
  rt.Advance(0.5f);
  EXPECT_FALSE(called);
  rt.Advance(0.6f);
  EXPECT_TRUE(called);
  // Scale and position return to where they began, so the same figure can fly again.
  EXPECT_FLOAT_EQ(figure->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(figure->transform().localPosition().x, 5.f);
  EXPECT_FLOAT_EQ(figure->transform().localPosition().y, 6.f);
}

}  // namespace
}  // namespace hatch
