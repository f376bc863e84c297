/*
 * Tests a single boost offer built by hand: showing it prepares a hidden boost in the world, and
 * buying it takes the gems and reveals that boost. The fixture wires the offer under an inactive
 * holder and then activates it, so the component starts with its fields set. Tests find the
 * prepared boost in the world by its cleared useCount and follow it from hidden to full size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/TemplateLibrary.h"
#include "screens/BoostButton.h"
#include "tests/screens/EconomyFixture.h"
#include "world/Boost.h"

namespace hatch {
namespace {

// A level-up offer for 5 gems, made the way the upgrade screen's is; the wallet holds 10.
class BoostButtonTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    if (HasFatalFailure()) return;
    GameObject* holder = GameObject::Create("OfferHolder");
    holder->SetActive(false);
    GameObject* object = GameObject::Create("LevelUpOffer", &holder->transform());
    object->AddComponent<Button>();
    offer = object->AddComponent<BoostButton>();
    offer->cost = 5;
    offer->costLabel = GameObject::Create("Cost", &object->transform())->AddComponent<Label>();
    offer->label = GameObject::Create("Caption", &object->transform())->AddComponent<Label>();
    offer->boostTemplate = Templates::Get("world/items/common/levelup")->GetComponent<Boost>();
    offer->position = Vec3(3.f, 0.f, 4.f);
    holder->SetActive(true);
  }
  // The boosts under the world: the one the offer prepared.
  Boost* Prepared() const {
    // Passing true includes inactive objects; without it the prepared boost, which stays hidden
    // until bought, would never be found. A cleared useCount sets it apart from the boosts that
    // count toward a quota.
    for (Boost* b : world->gameObject().GetComponentsInChildren<Boost>(true))
      if (!b->useCount) return b;
    return nullptr;
  }
  BoostButton* offer = nullptr;
};

TEST_F(BoostButtonTest, ShownItPreparesAHiddenBoostThatCountsTowardNoQuota) {
  EXPECT_EQ(offer->costLabel->text, "<sprite=1>5");
  offer->Toggle(false);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_EQ(Prepared(), nullptr) << "hidden: nothing prepared";

  offer->Toggle(true);
  EXPECT_TRUE(offer->gameObject().activeSelf());
  Boost* boost = Prepared();
  ASSERT_NE(boost, nullptr);
  EXPECT_FALSE(boost->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(boost->transform().localScale().x, 0.f);
  EXPECT_FLOAT_EQ(boost->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(boost->transform().position().z, 4.f);
  ASSERT_TRUE(boost->label);
  // The offer's caption is taken from the boost it prepared, so the two texts must agree.
  EXPECT_EQ(offer->label->text, boost->label->text);
  EXPECT_FALSE(offer->label->text.empty());
}

TEST_F(BoostButtonTest, BuyingPaysTheGemsAndGrowsTheBoostIn) {
  offer->Toggle(true);
  Boost* boost = Prepared();
  ASSERT_NE(boost, nullptr);
  // Pressed through the button, which also checks that the offer listens to it. The wallet goes
  // from 10 to 5 and the spending is reported as a negative amount.
  offer->gameObject().GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(gems().value(), 5);
  EXPECT_EQ(Reported("Gems:Boost:LevelUp:World000"), -5.0);
  EXPECT_FALSE(offer->gameObject().activeSelf()) << "bought once";
  EXPECT_TRUE(boost->gameObject().activeSelf());
  rt.Advance(0.6f);
  EXPECT_FLOAT_EQ(boost->transform().localScale().x, 1.f);
}

TEST_F(BoostButtonTest, TooFewGemsBuyNothingAndOpenTheGemOffer) {
  // One gem more than the wallet holds.
  offer->cost = 11;
  offer->Toggle(true);
  const int before = noMoney();
  offer->Add();
  EXPECT_EQ(noMoney(), before + 1);
  EXPECT_EQ(gems().value(), 10);
  EXPECT_TRUE(gemStore->shown());
  EXPECT_TRUE(offer->gameObject().activeSelf());
  EXPECT_FALSE(Prepared()->gameObject().activeSelf());
  // NaN from Reported means that no event of this name was sent.
  EXPECT_TRUE(events.empty() || std::isnan(Reported("Gems:Boost:LevelUp:World000")));
}

}  // namespace
}  // namespace hatch
