/*
 * Checks when advertisements are due, loaded, paid for and closed, against a simulated network
 * whose outcomes are certain. A test brings the Ad up with Start(), sets what the network will do
 * with Schedule(), lets time pass, and then reads callback counters, reports and the network's
 * state. Two clocks matter: the interval between interstitials and the wait before a new load run
 * on game time, while the countdown and the time limit of a shown advertisement run on real time.
 * Times in the tests are therefore divided by the time scale only for the first kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "tests/services/AdFixture.h"

namespace hatch {
namespace {

// AdFixture has no gtest base of its own, so that it can be mixed in here and also beside the
// parameterised base of AdEndTest.
class AdTest : public ::testing::Test, protected testing::AdFixture {};

TEST_F(AdTest, TheSdkStartsWithTheSettingsKeyAndTheBannerIsMadeButNeverShown) {
  Ad& a = Start();
  EXPECT_EQ(a.sdkKey, "key");
  EXPECT_EQ(a.rewardedId, "rewarded");
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_TRUE(a.RewardedIsReady());
  EXPECT_TRUE(network.bannerCreated());
  a.UpdateBanner();
  rt.Advance(30.f);
  EXPECT_FALSE(network.bannerShown());
}

TEST_F(AdTest, AnInterstitialIsDueOnceTheIntervalOfItsGroupAndWorldHasPassedInGameTime) {
  Ad& a = Start();
  const struct {
    int world, group;
    float speed;
    float interval;  // seconds of game time
  } rows[] = {
      {6, 0, 1.f, 40.f}, {6, 1, 1.f, 50.f},  {6, -1, 1.f, 50.f},  // no group yet: as group 1
      {1, 1, 1.f, 60.f}, {12, 1, 1.f, 40.f}, {1, 0, 2.f, 40.f},   // twice the speed
  };
  // One Ad serves all rows, so the timer is reset for each. A row looks 1.5 s before and 0.5 s
  // after its interval in game time: for 40 s at double speed that is 38.5 / 2 = 19.25 real
  // seconds, then one more.
  for (const auto& row : rows) {
    Data::SetWorld(row.world);
    Data::Set(keys::Group, row.group);
    rt.loop().clock().timeScale = row.speed;
    a.ResetInterstitialTimer();
    rt.Advance((row.interval - 1.5f) / row.speed);
    EXPECT_FALSE(a.HasInterstitial()) << row.world << " " << row.group;
    rt.Advance(2.f / row.speed);
    EXPECT_TRUE(a.HasInterstitial()) << row.world << " " << row.group;
  }
  rt.loop().clock().timeScale = 1.f;
  // An interstitial was due a moment ago, so the world index alone has to withhold it.
  Data::SetWorld(0);
  rt.Advance(100.f);
  EXPECT_FALSE(a.HasInterstitial()) << "never in world 0";
}

TEST_F(AdTest, AnEarnedRewardIsPaidOnceAndRestartsTheInterstitialInterval) {
  Ad& a = Start(6);
  // World 6 with group 0 has an interval of 40 s, so 41 s make the interstitial due.
  rt.Advance(41.f);
  ASSERT_TRUE(a.HasInterstitial());
  int paid = 0;
  a.ShowRewarded("More", [&] { ++paid; });
  rt.Advance(1.f);
  EXPECT_EQ(paid, 0) << "earned when the countdown ends";
  EXPECT_EQ(Ad::rewardedCount(), 1);
  EXPECT_EQ(Reported("Ad:Show:More"), 1);
  // Together with the second above this makes 5.5 s, just past the 5 s countdown.
  rt.Advance(4.5f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Reported("Ad:Receive:More"), 1);
  EXPECT_FALSE(a.HasInterstitial()) << "the interval starts again";
  // Copied before Close(), because the showing advertisement is gone afterwards and the info is
  // needed for the repeated reward below.
  const AdInfo info = network.showing()->info;
  network.Close();
  rt.StepFrames(2);  // hidden, then the new load
  EXPECT_TRUE(a.RewardedIsReady()) << "reloaded once hidden";
  network.rewarded.rewardReceived.Invoke(info);  // the SDK says it twice
  EXPECT_EQ(paid, 1);
}

TEST_F(AdTest, WithAdsOffARewardIsPaidAtOnceUnreportedAndNoInterstitialIsOffered) {
  Ad& a = Start(6);
  Ad::SetOn(false);
  // Starting up may have reported events of its own; clearing them makes the empty list below
  // speak for the request alone.
  events.clear();
  int paid = 0;
  a.ShowRewarded("GEM20", [&] { ++paid; });
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(events.empty());
  rt.Advance(60.f);
  EXPECT_FALSE(a.HasInterstitial());
  EXPECT_EQ(paid, 1);
}

TEST_F(AdTest, ARewardedRequestWithNoAdLoadedFailsAsNotReadyAndALaterOneWorks) {
  // Set before Start(), so that even the first loads find nothing.
  Schedule(testing::Instant(0.f));
  Ad& a = Start();
  int paid = 0;
  a.ShowRewarded("GEM20", [&] { ++paid; });
  EXPECT_EQ(Reported("Ad:Request:GEM20"), 1);
  // One refusal is reported twice, under the placement and under the kind of advertisement.
  EXPECT_EQ(Reported("Ad:FailReady:GEM20"), 1);
  EXPECT_EQ(Reported("Ad:FailReady:Rewarded"), 1);
  rt.Advance(2.5f);
  // The retry due after 2 s has failed for the rewarded and for the interstitial, and both
  // failures are booked under the placement asked for last.
  EXPECT_EQ(Reported("Ad:FailLoad:GEM20"), 2) << "both kinds under the latest placement";
  Schedule(testing::Instant());
  rt.Advance(17.f);  // the longest back-off
  EXPECT_EQ(paid, 0) << "the refused request's reward never comes";
  ASSERT_TRUE(a.RewardedIsReady());
  a.ShowRewarded("Damage", [&] { ++paid; });
  rt.Advance(6.f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Reported("Ad:Receive:Damage"), 1);
}

TEST_F(AdTest, FailedLoadsRetryAfter2_4_8_16And16SecondsOfGameTimeUntilOneLoads) {
  Schedule(testing::Instant(0.f));
  std::vector<double> rewarded, interstitial;
  // Makes a listener that notes the game time of each failure in the given list, one list for each
  // kind.
  auto at = [this](std::vector<double>& times) {
    return [this, &times](const std::string&, const AdError&) {
      times.push_back(rt.loop().clock().time);
    };
  };
  network.rewarded.loadFailed.AddListener(at(rewarded), nullptr);
  network.interstitial.loadFailed.AddListener(at(interstitial), nullptr);
  rt.loop().clock().timeScale = 2.f;  // the back-off is game time
  Ad& a = Start();
  // The waits add up to 2 + 4 + 8 + 16 + 16 = 46 s, so 47 s of game time hold the first failure
  // and five retries, six failures in all. The scale of 2 halves the real time needed.
  rt.Advance(47.f / 2.f);
  auto gaps = [](const std::vector<double>& times) {
    std::vector<long> out;
    for (std::size_t i = 1; i < times.size(); ++i)
      out.push_back(std::lround(times[i] - times[i - 1]));
    return out;
  };
  const std::vector<long> expected{2, 4, 8, 16, 16};
  EXPECT_EQ(gaps(rewarded), expected);
  EXPECT_EQ(gaps(interstitial), expected);
  EXPECT_EQ(Reported("Ad:FailLoad:Rewarded"), 6);
  // One load succeeds: the next failure waits 2 s again.
  Schedule(testing::Instant());
  // 9 real seconds are 18 of game time, more than the longest wait of 16, so a retry is sure to
  // fall within them.
  rt.Advance(9.f);
  ASSERT_TRUE(a.RewardedIsReady());
  a.ShowRewarded("More", nullptr);
  rt.Advance(6.f);  // the network's countdown runs on real time
  Schedule(testing::Instant(0.f));
  rewarded.clear();
  network.Close();
  // 3 s of game time: the load after closing fails, and so does its retry 2 s later, while the one
  // after that would need 4 s more. Had the wait not been reset by the successful load, there
  // would be no second failure yet.
  rt.Advance(1.5f);
  EXPECT_EQ(gaps(rewarded), std::vector<long>{2});
}

TEST_F(AdTest, NoCallbackRunsOnceTheAdIsGone) {
  Ad& a = Start(6);
  int paid = 0;
  a.ShowRewarded("More", [&] { ++paid; });
  // Destroyed while the advertisement is up. The time below runs past the countdown and past
  // closing, where a callback still bound to the Ad would pay.
  Destroy(&a.gameObject());
  rt.Advance(6.f);
  network.Close();
  rt.Advance(70.f);
  EXPECT_EQ(paid, 0);
}

// An interstitial always ends in exactly one close callback, whatever the network does.
struct EndCase {
  const char* name;
  // Takes effect only once the interstitial has loaded, so it decides how the showing goes and not
  // whether there is one.
  SimulatedAdConfig network;
  bool playerCloses;
  float closedBy;  // real seconds after the request by which onClose has run
};

// gtest finds this by its name and the type of the argument, and uses it to print the case in
// messages; otherwise it would print raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class AdEndTest : public ::testing::TestWithParam<EndCase>, protected testing::AdFixture {};

TEST_P(AdEndTest, AnInterstitialClosesExactlyOnce) {
  const EndCase& c = GetParam();
  Ad& a = Start(6);
  rt.Advance(41.f);
  ASSERT_TRUE(a.HasInterstitial());
  Schedule(c.network);
  int closed = 0;
  a.ShowInterstitial("Win", [&] { ++closed; });
  float waited = 0.f;
  if (c.playerCloses) {
    waited = 5.5f;
    rt.Advance(waited);
    EXPECT_EQ(closed, 0) << "up until the player closes it";
    network.Close();
  }
  // Runs for the cases that end by the time limit, and stops one second short of it. The 2 s that
  // follow then reach one second past the limit. When the player has tried to close a hanging one,
  // the 5.5 s already waited are subtracted.
  if (c.closedBy > waited + 1.f) {
    rt.Advance(c.closedBy - 1.f - waited);
    EXPECT_EQ(closed, 0) << "too early";
  }
  rt.Advance(2.f);
  EXPECT_EQ(closed, 1);
  AdInfo info;
  info.adUnitId = a.interstitialId;
  network.interstitial.hidden.Invoke(info);  // late, or twice
  network.interstitial.displayFailed.Invoke(info, {});
  // Lets another full time limit pass, so that a timer left running from this showing would be
  // caught closing a second time.
  rt.Advance(Ad::kShowTimeout + 1.f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(network.IsReady(AdFormat::Interstitial, a.interstitialId)) << "loaded again";
}

// In the last case the network hangs, so the player's Close() brings no callback and only the time
// limit ends the showing. The names become parts of test names, which gtest allows to hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, AdEndTest,
    ::testing::Values(EndCase{"ClosedByThePlayer", testing::Instant(), true, 0.f},
                      EndCase{"FailsToDisplay", testing::Instant(1.f, 1.f), false, 0.f},
                      EndCase{"NeverCloses", testing::Instant(1.f, 0.f, 1.f), false,
                              Ad::kShowTimeout},
                      EndCase{"HangsThoughThePlayerCloses", testing::Instant(1.f, 0.f, 1.f), true,
                              Ad::kShowTimeout}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, AnInterstitialAskedForWithNoneLoadedFailsAsNotReadyAndCountsAsClosed) {
  Schedule(testing::Instant(0.f));
  Ad& a = Start(6);
  int closed = 0;
  a.ShowInterstitial("Enemy", [&] { ++closed; });
  EXPECT_EQ(Reported("Ad:FailReady:Enemy"), 1);
  // The callback has run before ShowInterstitial() returns, so a caller that waits for it is not
  // held up when nothing is loaded.
  EXPECT_EQ(closed, 1);
}

TEST_F(AdTest, ARewardedAdThatFailsOrNeverEndsReloadsAndARewardArrivingLaterPaysNothing) {
  Ad& a = Start();
  const struct {
    const char* name;
    SimulatedAdConfig network;
    float over;  // real seconds after the request by which it counts as hidden
  } rows[] = {
      {"fails to display", testing::Instant(1.f, 1.f), 0.f},
      {"never ends", testing::Instant(1.f, 0.f, 1.f), Ad::kShowTimeout},
  };
  for (const auto& row : rows) {
    Schedule(row.network);
    int paid = 0;
    a.ShowRewarded("Level", [&] { ++paid; });
    if (row.over > 1.f) {
      rt.Advance(row.over - 1.f);
      EXPECT_FALSE(a.RewardedIsReady()) << row.name << ": still showing";
    }
    // The network is put right before the reload, which would otherwise be followed by another bad
    // showing.
    Schedule(testing::Instant());
    rt.Advance(2.f);
    EXPECT_TRUE(a.RewardedIsReady()) << row.name << ": loaded again";
    AdInfo info;
    info.adUnitId = a.rewardedId;
    // The request is over by now, so its callback must have been dropped; one still kept would pay
    // for an advertisement counted as hidden.
    network.rewarded.rewardReceived.Invoke(info);  // too late
    network.rewarded.hidden.Invoke(info);
    EXPECT_EQ(paid, 0) << row.name;
    network.Close();  // a hung placeholder goes
    a.ShowRewarded("Level", [&] { ++paid; });
    rt.Advance(6.f);
    EXPECT_EQ(paid, 1) << row.name << ": the next request pays";
    // Closing and two frames bring a fresh load, so the next row starts with an advertisement
    // ready.
    network.Close();
    rt.StepFrames(2);
  }
}

}  // namespace
}  // namespace hatch
