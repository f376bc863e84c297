/*
 * Checks the two wallets by what they hold, show, play and write to the store. A wallet keeps a
 * balance and two running totals, one for what came in and one for what went out; spending is an
 * Add() with a negative amount. Sound counts are noted before a call and compared after it.
 */
#include <gtest/gtest.h>

#include "core/Effect.h"
#include "platform/scene/GameObject.h"
#include "screens/Currency.h"
#include "tests/world/EntityFixture.h"

namespace hatch {
namespace {

// The HUD's two wallets, "Money" and "Gems", as a new player has them.
class CurrencyTest : public testing::EntityFixture {
 protected:
  // Both wallets are reached through info, which SetUp() fills and checks, so they can be used
  // from a test's body on.
  Currency& money() { return *info->money; }
  Currency& gems() { return *info->gems; }
  Effect& effect() { return *Effect::active(); }
};

TEST_F(CurrencyTest, ANewPlayerHasTheStartingBalancesCountedAsEarned) {
  EXPECT_EQ(money().value(), 0);
  EXPECT_EQ(gems().value(), 10);
  EXPECT_EQ(gems().earn(), 10);
  EXPECT_EQ(gems().spend(), 0);
  EXPECT_EQ(gems().label->text, "10");
  EXPECT_EQ(gems().icon, "<sprite=1>");
  EXPECT_EQ(money().icon, "<sprite=0>");
}

TEST_F(CurrencyTest, EarningAndSpendingKeepTheirOwnTotalsUnderTheWalletsName) {
  money().Add(100);
  // Goes to the spent total as 30 and leaves the earned one at 100; the balance is 100 - 30 = 70.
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

TEST_F(CurrencyTest, AddingNothingIsSilent) {
  const int sounds = effect().moneySound->playCount();
  money().Add(0);
  bool called = false;
  GameObject* figure = GameObject::Create("Figure");
  // With an amount of 0 the callback is not run, so a caller must not wait for it.
  gems().Add(0, figure->transform(), [&called] { called = true; });
  rt.Advance(1.5f);
  EXPECT_EQ(effect().moneySound->playCount(), sounds);
  EXPECT_FALSE(called);
  EXPECT_EQ(money().earn(), 0);
  EXPECT_EQ(gems().earn(), 10);
  // The key is missing altogether, not stored as 0.
  EXPECT_FALSE(store.HasKey("MoneySpend"));
}

TEST_F(CurrencyTest, CheckAnswersWhetherThePriceCanBePaidWithoutTakingIt) {
  money().Add(50);
  const int noMoney = effect().noMoneySound->playCount();
  const int clicks = effect().clickSound->playCount();
  EXPECT_TRUE(money().Check(50)) << "equal is enough";
  // A price that can be paid makes no refusal sound.
  EXPECT_EQ(effect().noMoneySound->playCount(), noMoney);
  EXPECT_FALSE(money().Check(51));
  EXPECT_EQ(effect().noMoneySound->playCount(), noMoney + 1);
  EXPECT_EQ(effect().clickSound->playCount(), clicks + 1) << "the store's click, no panel";
  EXPECT_EQ(money().value(), 50);
  rt.Advance(1.5f);
  EXPECT_FLOAT_EQ(money().transform().localScale().x, 1.f) << "the punch settles";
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
  // 1.1 s in all: the callback comes somewhere between 0.5 s and here, with the figure back at its
  // old place and scale.
  rt.Advance(0.6f);
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(figure->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(figure->transform().localPosition().x, 5.f);
  EXPECT_FLOAT_EQ(figure->transform().localPosition().y, 6.f);
}

}  // namespace
}  // namespace hatch
