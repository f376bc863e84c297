#include <gtest/gtest.h>

#include "core/Data.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/DailyBonus.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// A collection of the starter and a second creature that can be bought from world 1.
class DailyBonusTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    if (HasFatalFailure()) return;
    bonus = game->dailyBonus.get();
    ASSERT_NE(bonus, nullptr);
    GameObject* holder = GameObject::Create("CreaturesHolder");
    holder->SetActive(false);
    GameObject* object = GameObject::Create("Creatures", &holder->transform());
    collection = object->AddComponent<Creatures>();
    starter = Slot("Starter", 0, 0);
    waiting = Slot("Waiting", 1, 1);
    collection->creatures = {starter, waiting};
    holder->SetActive(true);
    starter->SetUnlocked(true);
    starter->SetSelected(true);
    collection->selected = starter;
    game->creatures = collection;
  }
  CreatureButton* Slot(const char* name, int unlockWorld, size_t body) {
    auto* slot = GameObject::Create(name, &collection->transform())->AddComponent<CreatureButton>();
    slot->unlockWorld = unlockWorld;
    slot->creature = game->creatureTemplates[body];
    return slot;
  }
  void ShowUpgradeAt(int world) {
    Data::SetWorld(world);
    upgrade->Show();
    rt.Advance(0.3f);
  }
  DailyBonus* bonus = nullptr;
  Creatures* collection = nullptr;
  CreatureButton* starter = nullptr;
  CreatureButton* waiting = nullptr;
};

TEST_F(DailyBonusTest, TheUpgradeScreenOffersTheWaitingCreatureOnceAPlayDay) {
  ShowUpgradeAt(2);
  ASSERT_TRUE(bonus->shown());
  EXPECT_EQ(bonus->creature(), waiting);
  EXPECT_EQ(bonus->icon->color, Color(0.f, 0.f, 0.f, 1.f)) << "a silhouette";
  bonus->Close();
  rt.Advance(0.3f);
  EXPECT_FALSE(bonus->shown());

  ShowUpgradeAt(3);
  EXPECT_FALSE(bonus->shown()) << "once a play day";
  Data::SetDay(Data::day() + 1);
  ShowUpgradeAt(3);
  EXPECT_TRUE(bonus->shown()) << "the next day again";
}

TEST_F(DailyBonusTest, NothingOpensWithNoCreatureWaiting) {
  waiting->SetUnlocked(true);
  ShowUpgradeAt(2);
  EXPECT_FALSE(bonus->shown());
  bonus->Show(nullptr);
  EXPECT_FALSE(bonus->shown());
  game->creatures = nullptr;
  EXPECT_FALSE(bonus->Offer());
}

TEST_F(DailyBonusTest, TheRewardUnlocksTheCreatureAndPlaysABonusWorldWithIt) {
  GrantAds(true);
  ShowUpgradeAt(2);
  ASSERT_TRUE(bonus->shown());
  const World* before = world;
  bonus->play->onClick.Invoke();
  EXPECT_TRUE(waiting->isUnlocked());
  EXPECT_TRUE(waiting->isSelected());
  EXPECT_FALSE(starter->isSelected()) << "one creature selected";
  EXPECT_EQ(collection->selected.get(), waiting);
  EXPECT_EQ(Data::creature(), 1);
  rt.Advance(2.25f + 0.3f);
  EXPECT_FALSE(bonus->shown());
  rt.Advance(2.f);
  ASSERT_NE(game->world.get(), nullptr);
  EXPECT_NE(game->world.get(), before) << "a world built for it";
  EXPECT_FALSE(upgrade->canvas->enabled()) << "played at once";
  EXPECT_EQ(Data::world(), 2) << "the same world index";
}

TEST_F(DailyBonusTest, WithNoAdvertisementPlayComesBackAfterFiveSeconds) {
  GrantAds(false);
  ShowUpgradeAt(2);
  bonus->Unlock();
  EXPECT_EQ(Reported("Ad:Request:CreatureWaiting:World002"), 0.0) << "\"Creature\" + the slot";
  rt.Advance(0.3f);
  EXPECT_FLOAT_EQ(bonus->play->transform().localScale().x, 0.f);
  EXPECT_FALSE(bonus->enabled());
  rt.Advance(5.f);
  EXPECT_TRUE(bonus->enabled());
  EXPECT_FLOAT_EQ(bonus->play->transform().localScale().x, 1.f);
  EXPECT_FALSE(waiting->isUnlocked());
}

}  // namespace
}  // namespace hatch
