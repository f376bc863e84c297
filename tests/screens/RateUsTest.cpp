// The rating prompt of the shipped scene: when it opens by itself, and the review flow it
// runs on the platform's review service.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/device/DesktopReview.h"
#include "platform/ui/Button.h"
#include "screens/DailyBonus.h"
#include "screens/RateUs.h"
#include "tests/screens/SettingsFixture.h"

namespace hatch::testing {
namespace {

// Adds the rating prompt and a way to rebuild a chosen world to the settings fixture.
class RateUsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    if (HasFatalFailure()) return;
    rate = game->rate.get();
    ASSERT_NE(rate, nullptr);
  }
  // The world `world` built again, as after a fail or a win.
  void Build(int world) {
    // Set before Retry, which builds whatever world is saved.
    Data::SetWorld(world);
    game->Retry();
    Rebuilt();
  }
  RateUs* rate = nullptr;
};

TEST_F(RateUsTest, ItOpensByItselfOnceAtEachWorldOfTheList) {
  Data::Set(keys::DailyBonus, Data::day());  // offered today: no daily bonus waits in front
  // The cases below rest on this list: 3 and 8 should ask, and 20 is kept for the check after
  // rating.
  ASSERT_EQ(rate->levels, (std::vector<int>{3, 8, 20}));
  struct Case {
    int world;
    bool asks;
    const char* why;
  };
  const Case cases[] = {{2, false, "not listed"},
                        {3, true, "listed"},
                        {3, false, "rebuilt after a fail"},
                        {7, false, "not listed"},
                        {8, true, "listed"}};
  // Running total of expected requests. Over the five cases it goes 0, 1, 1, 1, 2, so a repeat at
  // world 3 would show up as one too many.
  size_t asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "world " << c.world << ": " << c.why);
    Build(c.world);
    if (c.asks) ++asked;
    EXPECT_EQ(review.requests.size(), asked);
  }
  // Holds the world of the latest prompt, not a count: two prompts were made, yet the value is 8.
  EXPECT_EQ(Data::rateShowed(), 8);
  EXPECT_EQ(Reported("Settings:Rate").size(), 2u);
  Data::SetRated(true);
  // World 20 is on the list and has not been asked at, so only the rated flag can keep it silent.
  Build(20);
  EXPECT_EQ(review.requests.size(), asked) << "never once rated";
}

TEST_F(RateUsTest, TheFlowLaunchesWithWhatTheRequestGrantedAndARefusalEndsIt) {
  struct Case {
    bool refused;
    size_t launches;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.refused ? "refused" : "granted");
    // A new service for each case starts with empty request and launch lists. It is declared
    // before the scope that points to it, so it is destroyed after that scope.
    RecordingReview service;
    // The scope takes a whole Device, so the fixture's clock and reachability are passed along
    // again; members left out get their defaults.
    DeviceScope scope{Device{.clock = &clock, .reachability = &online, .review = &service}};
    service.fail = c.refused;
    // World 4 is not on the list: calling Show directly runs the flow whatever the list says.
    Data::SetWorld(4);
    rate->Show(true);
    rt.StepFrames(3);
    EXPECT_TRUE(service.launches.empty()) << "not before the request completes";
    service.Complete();
    rt.StepFrames(2);
    // Has to be an ASSERT, since front() below needs a launch to exist.
    ASSERT_EQ(service.launches.size(), c.launches);
    if (c.launches) {
      // The launch must carry the very flow that the completed request handed out.
      EXPECT_EQ(service.launched.front(), service.requests.front()->info.flow);
    }
    EXPECT_EQ(Data::rateShowed(), 4) << "counted as shown either way";
    EXPECT_FALSE(rate->shown()) << "the store's own dialog: no prompt of ours";
  }
}

TEST_F(RateUsTest, OnTheDesktopThePromptIsOursAndAnyAnswerEndsTheFlow) {
  DesktopReview desktop;
  DeviceScope scope{Device{.clock = &clock, .reachability = &online, .review = &desktop}};
  // Pointers to members let one loop body press each button in turn. The cast gives the three
  // pointers one common type, which the braced list needs; a pointer to an inherited member would
  // otherwise name the base class.
  for (Ref<Button> RateUs::*answer :
       {&RateUs::later, &RateUs::rateButton, static_cast<Ref<Button> RateUs::*>(&RateUs::close)}) {
    rate->Show(true);
    rt.StepFrames(20);
    ASSERT_TRUE(desktop.prompting());
    EXPECT_TRUE(rate->shown());
    ASSERT_NE(rate->*answer, nullptr);
    (rate->*answer)->onClick.Invoke();
    // The service is released within the click itself, while the panel still needs frames to
    // close.
    EXPECT_FALSE(desktop.prompting());
    rt.StepFrames(20);
    EXPECT_FALSE(rate->shown());
  }
}

TEST_F(RateUsTest, ThePromptAndTheDailyBonusTakeTurnsOverTheUpgradeScreen) {
  DesktopReview desktop;
  DeviceScope scope{Device{.clock = &clock, .reachability = &online, .review = &desktop}};
  DailyBonus* bonus = game->dailyBonus.get();
  ASSERT_NE(bonus, nullptr);
  Data::SetWorld(3);  // listed for the prompt, and the first locked creature waits
  game->Retry();
  bool together = false;
  for (int frame = 0; frame < 80; ++frame) {
    rt.StepFrames(1);
    // Sampled on each frame and never reset, so an overlap lasting a single frame is still caught.
    // Looking only after the loop would miss it.
    together = together || (rate->shown() && bonus->shown());
  }
  EXPECT_FALSE(together) << "one popup at a time";
  ASSERT_TRUE(bonus->shown()) << "the daily bonus opened with the upgrade screen";
  EXPECT_FALSE(desktop.prompting()) << "the prompt waits its turn";
  // Closing the bonus is what lets the prompt through; the loop below watches the handover with
  // the same flag.
  bonus->Close();
  for (int frame = 0; frame < 40; ++frame) {
    rt.StepFrames(1);
    together = together || (rate->shown() && bonus->shown());
  }
  EXPECT_FALSE(together);
  EXPECT_FALSE(bonus->shown());
  EXPECT_TRUE(rate->shown()) << "then the prompt";
}

}  // namespace
}  // namespace hatch::testing
