// The boss fight on the shipped scene: the player hatched, a boss of a chosen level at the end
// of the world's enemy list, the pointer tapping.
#include <gtest/gtest.h>

#include "creatures/Enemy.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "screens/BossFight.h"
#include "screens/Fail.h"
#include "tests/fights/FightFixture.h"
#include "world/MagnetDetect.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

class BossFightTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    if (HasFatalFailure()) return;
    GameObject* object = Instantiate(*Templates::Get("creatures/character"));
    object->transform().SetPosition(player().transform().position() + Vec3(4.f, 0.f, 0.f));
    Character* templ = object->GetComponent<Character>();
    boss = object->AddComponent<Enemy>();
    boss->level = templ->level;
    boss->body = templ->body;
    boss->isBoss = true;
    ::hatch::Destroy(templ);
    boss->Initialize(*game().creatureTemplates[0]);
    game().world->enemies.push_back(boss);
    fight().timerImage = Rect("Timer", fight().transform()).AddComponent<Image>();
    player().damage = 1;
  }
  BossFight& fight() { return *game().bossFight; }
  void Levels(int mine, int boss_) {
    player().level->Set(mine);
    boss->level->Set(boss_);
  }

  // Shows the fight, taps `taps` times once it takes taps, taps once more after the countdown
  // and waits for the decision.
  void Fight(int taps) {
    fight().Show();
    rt.Advance(0.6f);
    for (int i = 0; i < taps; ++i) {
      Tap();
      rt.Advance(0.1f);  // a quick finger: each strike lands before the next
    }
    rt.Advance(2.f - 0.1f * static_cast<float>(taps));
    ASSERT_FALSE(fight().canTap) << "the countdown has run out";
    const int level = player().level->value();
    Tap();  // too late
    EXPECT_EQ(fight().taps, taps);
    rt.Advance(1.5f);
    EXPECT_EQ(player().level->value(), level + 1) << "the last strike";
  }

  Enemy* boss = nullptr;
};

TEST_F(BossFightTest, TapsCountOnlyOnceTheCameraHasArrivedAndASecondShowChangesNothing) {
  Levels(10, 30);
  auto* magnet = player().gameObject().GetComponentInChildren<MagnetDetect>(true);
  ASSERT_NE(magnet, nullptr);
  magnet->Activate(30);
  fight().Show();
  EXPECT_FALSE(magnet->coll->enabled()) << "the magnet stops when the fight starts";
  Tap();  // the popup is still coming in
  rt.Advance(0.3f);
  Tap();  // the popup is up, the camera is still on its way
  EXPECT_EQ(fight().taps, 0);
  EXPECT_FALSE(fight().timerIsStarted) << "ignored taps start no countdown";
  EXPECT_EQ(player().level->value(), 10);
  rt.Advance(0.3f);
  ASSERT_TRUE(fight().canTap);
  Tap();
  EXPECT_EQ(fight().taps, 1);
  EXPECT_TRUE(fight().timerIsStarted);
  rt.Advance(0.5f);
  const float fill = fight().timerImage->fillAmount;
  EXPECT_LT(fill, 1.f) << "the countdown drains";
  fight().Show();
  EXPECT_EQ(fight().taps, 1);
  EXPECT_TRUE(fight().timerIsStarted);
  EXPECT_EQ(fight().timerImage->fillAmount, fill);
}

TEST_F(BossFightTest, OneStrikeShortTheLastStrikeMakesThemEqualAndEqualWins) {
  Levels(10, 17);
  Fight(3);  // three taps: 13 against 14; the last strike: 14 against 14
  EXPECT_EQ(player().level->value(), 14);
  EXPECT_EQ(boss->level->value(), 14);
  EXPECT_EQ(ValueOf("Complete:Taps"), 3)
      << "the win is reported with the taps of the countdown, the late one not";
  EXPECT_FALSE(player().canActivate);
  rt.Advance(0.6f);
  EXPECT_FALSE(boss->alive) << "eaten";
}

TEST_F(BossFightTest, ABossStillAheadAfterTheLastStrikeEatsThePlayer) {
  Levels(10, 20);
  Fight(1);  // 11 against 19, then 12 against 18
  EXPECT_EQ(ValueOf("Complete:Taps"), -1) << "no win";
  rt.Advance(0.6f);
  EXPECT_FALSE(player().alive);
  EXPECT_TRUE(game().fail->shown());
}

}  // namespace
}  // namespace hatch::testing
