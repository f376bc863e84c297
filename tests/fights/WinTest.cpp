// The win screen on the shipped scene, wired with a popup of its own: the reward count, the
// needle and its multipliers, the advertisement offer and the way on to the next world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Data.h"
#include "creatures/Creature.h"
#include "hud/Info.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Currency.h"
#include "screens/Win.h"
#include "services/Ad.h"
#include "tests/fights/FightFixture.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

// Checks how a finished level is paid out, from needle position to multiplier and from count to
// wallet. The fixture builds a small popup, makes it the game's win screen and records stage and
// money as baselines. The tests then advance simulated time through the count to the offer, press
// More or call Next, and compare wallet and stage with those baselines. Time must pass in that
// order, since input before the count ends is ignored.
TEST(WinNeedle, TheMultiplierIsFourNearTheCentreThreeFurtherAndTwoAtTheEnds) {
  // Pairs straddle both thresholds: 64 still gives 4 and 65 gives 3, 149 gives 3 and 150 gives 2.
  // The negative positions check that only the distance from the centre counts.
  const struct {
    float x;
    int multiplier;
  } cases[] = {{0.f, 4},   {64.f, 4},  {-64.f, 4},  {65.f, 3},   {-65.f, 3},
               {149.f, 3}, {150.f, 2}, {-150.f, 2}, {-200.f, 2}, {200.f, 2}};
  for (const auto& c : cases) EXPECT_EQ(Win::Multiplier(c.x), c.multiplier) << "x = " << c.x;
}

class WinTest : public FightFixture {
 protected:
  // A failed ASSERT in the base SetUp returns only from that function, so the failure is checked
  // again before the scene is touched.
  void SetUp() override {
    FightFixture::SetUp();
    if (HasFatalFailure()) return;
    GameObject& root = *GameObject::Create("WinScreen");
    root.SetActive(false);  // wired before it wakes, as a loaded scene is
    auto* canvas = root.AddComponent<Canvas>();
    auto* raycaster = root.AddComponent<GraphicRaycaster>();
    Transform& popup = Rect("Panel", root.transform(), {}, {1080.f, 1920.f}).transform();
    screen = root.AddComponent<Win>();
    screen->canvas = canvas;
    screen->raycaster = raycaster;
    screen->panel = &popup;
    screen->reward = Rect("Reward", popup, {0.f, 500.f}, {600.f, 150.f}).AddComponent<Label>();
    screen->factor = &Rect("Factor", popup, {0.f, 0.f}, {1000.f, 100.f}).transform();
    screen->select = &Rect("Needle", *screen->factor).transform();
    // Five labels, 200 apart and centred on the needle's zero: x = -400, -200, 0, 200, 400.
    for (int i = 0; i < 5; ++i)
      screen->factorLabels.push_back(
          &Rect("Factor", *screen->factor, {200.f * static_cast<float>(i - 2), 0.f}).transform());
    auto button = [&](const char* name, float y) {
      GameObject& object = Rect(name, popup, {0.f, y}, {400.f, 200.f});
      object.AddComponent<Image>();
      return object.AddComponent<Button>();
    };
    screen->more = button("More", -400.f);
    screen->next = button("Next", -700.f);
    root.SetActive(true);
    game().win = screen;

    game().Pause();  // as the boss fight leaves them
    // Level 7 is the base reward in every test: 7 unmultiplied, 28 at fourfold.
    player().level->Set(7);
    stageBefore = creature().stage();
    moneyBefore = money().value();
  }

  // The stored creature's kind: it outlives the player that NextWorld clears away.
  Creature& creature() { return *game().creatureTemplates[Data::creature()]; }
  Currency& money() { return *game().info->money; }
  // Shows the screen and waits until the count is done and the needle sweeps.
  void ToTheOffer() {
    screen->Show();
    rt.Advance(0.25f + 1.f + 1.5f + 0.25f + 0.05f);
    ASSERT_TRUE(screen->enabled()) << "the offer accepts input";
  }
  float Needle() const { return screen->select->localPosition().x; }
  void PressMore() { Tap(CenterOf(screen->more->transform())); }

  Win* screen = nullptr;
  int stageBefore = 0;
  int moneyBefore = 0;
};

TEST_F(WinTest, TheLevelCountsIntoTheRewardAndTheCentredNeedleMakesItFourfold) {
  Ad::SetOn(false);  // rewards at once
  screen->Show();
  rt.Advance(0.25f + 1.f + 0.75f);  // halfway through the count
  const std::string& label = screen->reward->text;
  ASSERT_EQ(label.rfind("<sprite=0>", 0), 0u) << label;
  // The sprite tag is ten characters long, so the number starts at index 10.
  const int shown = std::stoi(label.substr(10));
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 7);
  // Label and badge always add up to the level: with 3 shown, the badge reads 4.
  EXPECT_EQ(std::stoi(player().level->valueLabel->text), 7 - shown) << "the badge counts down";
  EXPECT_EQ(screen->rewardMoney, 7);
  // Called directly rather than tapped, so the screen's own guard is tested and not just whether
  // the button can be hit.
  screen->Next();
  EXPECT_TRUE(screen->shown()) << "Next before the count has finished is ignored";
  EXPECT_EQ(money().value(), moneyBefore);

  rt.Advance(0.75f + 0.25f + 0.05f);
  EXPECT_EQ(screen->reward->text, "<sprite=0>7");
  EXPECT_EQ(player().level->valueLabel->text, "0");
  ASSERT_TRUE(screen->enabled());

  // Waiting for 40 rather than 64 leaves the needle room to move during the press and still stop
  // in the fourfold zone.
  for (int i = 0; i < 120 && std::abs(Needle()) > 40.f; ++i) Frame();
  ASSERT_LT(std::abs(Needle()), 40.f) << "the needle sweeps through the centre";
  PressMore();
  const float stopped = Needle();
  EXPECT_LT(std::abs(stopped), 65.f) << "stopped where the finger went down";
  rt.Advance(1.5f);
  PressMore();  // during the multiplied count: nothing left to press
  rt.Advance(0.75f + 3.f + 0.25f + 0.5f);
  EXPECT_EQ(money().value(), moneyBefore + 28);
  // A second payout or stage step from the extra press would show up here and in the money above.
  EXPECT_EQ(creature().stage(), stageBefore + 1) << "one stage on, once";
}

TEST_F(WinTest, WithoutAnAdvertisementMoreAsksOnceASecondThenNextComesBack) {
  ToTheOffer();
  rt.Advance(2.5f);
  ASSERT_NEAR(screen->next->transform().localScale().x, 1.f, 1e-4f);
  PressMore();
  EXPECT_EQ(Count("request:rewarded_video:More"), 1);
  EXPECT_EQ(screen->next->transform().localScale().x, 0.f) << "hidden while the ad is asked for";
  const float stopped = Needle();
  rt.Advance(0.5f);
  EXPECT_EQ(Needle(), stopped);
  PressMore();
  EXPECT_EQ(Count("request:rewarded_video:More"), 1) << "a second press within the second";
  // Now 1.1 s after the first press, past the one-second wait, plus 0.3 s for Next to scale back
  // up.
  rt.Advance(0.6f + 0.3f);
  EXPECT_NEAR(screen->next->transform().localScale().x, 1.f, 1e-4f)
      << "no advertisement to watch: the way on comes back";
  EXPECT_EQ(screen->rewardMoney, 7) << "and the reward was not multiplied";
  PressMore();
  EXPECT_EQ(Count("request:rewarded_video:More"), 2) << "More may be tried again";
  rt.Advance(1.1f);
  screen->Next();
  EXPECT_EQ(money().value(), moneyBefore + 7);
  EXPECT_EQ(creature().stage(), stageBefore + 1);
}

TEST_F(WinTest, ABonusWorldTakesTheCreatureToItsLastStage) {
  game().world->isBonus = true;
  const int last = static_cast<int>(creature().evolvesCount.size());
  // Starting at stage 1 proves a move only if the last stage is higher.
  ASSERT_GT(last, 1);
  creature().SetStage(1);
  ToTheOffer();
  screen->Next();
  EXPECT_EQ(creature().stage(), last);
  EXPECT_EQ(creature().stageMax(), last);
  EXPECT_EQ(money().value(), moneyBefore + 7);
}

}  // namespace
}  // namespace hatch::testing
