/*
 * Tests the simulated ad network: its text settings, the replay of a session from a seed, and the
 * life of one rewarded ad. Parse lays the named values over the defaults, or gives back nothing
 * and an error text. Initialize and Load only set things going; Pump moves the network's clock by
 * the seconds it is given and tells the listeners what has come due. The two network tests
 * therefore write down what the listeners hear as a list of words and compare whole lists, order
 * included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdk/SimulatedAdNetwork.h"

namespace hatch {
namespace {

TEST(SimulatedAdConfigTest, ParsesKeyValuesOverTheDefaultsAndNamesWhatIsWrong) {
  // Empty text is valid and leaves every default, but a trailing comma leaves an empty entry,
  // which is refused. A misspelt key is an error too and is not skipped.
  const struct {
    const char* text;
    bool ok;
    const char* errorHas;  // for bad input
  } rows[] = {
      {"", true, ""},
      {"fill=0.8,fail=0.1,hang=0.02", true, ""},
      {"initDelay=0,loadDelay=2.5,countdown=3,revenue=0.01", true, ""},
      {"fil=0.8", false, "unknown key 'fil'"},
      {"fill=1.5", false, "fill takes a chance from 0 to 1, not '1.5'"},
      {"hang=abc", false, "not 'abc'"},
      {"loadDelay=-1", false, "loadDelay takes seconds"},
      {"revenue=", false, "revenue takes US dollars"},
      {"fill", false, "'fill' is not key=value"},
      {"fill=0.5,", false, "'' is not key=value"},
  };
  for (const auto& row : rows) {
    std::string error;
    const auto config = SimulatedAdConfig::Parse(row.text, &error);
    EXPECT_EQ(config.has_value(), row.ok) << row.text;
    if (row.ok) continue;
    EXPECT_NE(error.find(row.errorHas), std::string::npos) << error;
    EXPECT_NE(error.find("fill, fail, hang, initDelay, loadDelay, countdown, revenue"),
              std::string::npos)
        << "lists the keys: " << error;
  }
  // The error text is optional, and a null pointer is accepted for it.
  const auto parsed = SimulatedAdConfig::Parse("fill=0.8,fail=0.1,loadDelay=2.5", nullptr);
  ASSERT_TRUE(parsed);
  EXPECT_FLOAT_EQ(parsed->fill, 0.8f);
  EXPECT_FLOAT_EQ(parsed->fail, 0.1f);
  EXPECT_FLOAT_EQ(parsed->loadDelay, 2.5f);
  EXPECT_FLOAT_EQ(parsed->hang, SimulatedAdConfig{}.hang) << "the rest keep their defaults";
}

// What one network says over a session of loads and shows, event by event.
std::vector<std::string> Session(std::uint64_t seed) {
  SimulatedAdNetwork ads({.fill = 0.5f, .fail = 0.3f, .hang = 0.3f}, seed);
  std::vector<std::string> said;
  ads.interstitial.loaded.AddListener([&](const std::string&) { said.push_back("loaded"); });
  ads.interstitial.loadFailed.AddListener(
      [&](const std::string&, const AdError&) { said.push_back("no fill"); });
  ads.interstitial.displayed.AddListener([&](const AdInfo&) { said.push_back("shown"); });
  ads.interstitial.displayFailed.AddListener(
      [&](const AdInfo&, const AdError&) { said.push_back("failed"); });
  ads.interstitial.hidden.AddListener([&](const AdInfo&) { said.push_back("hidden"); });
  ads.Initialize("key");
  // 7200 frames of 1/60 s make two minutes. Load is called on every one of them, whether or not a
  // load is under way or an ad is showing.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    if (ads.IsReady(AdFormat::Interstitial, "i")) ads.Show(AdFormat::Interstitial, "i", "Win");
    ads.Load(AdFormat::Interstitial, "i");
    if (const ShownAd* ad = ads.showing(); ad && ad->closable) ads.Close();
    ads.Pump(1.f / 60);
  }
  return said;
}

TEST(SimulatedAdNetworkTest, OneSeedReplaysTheSameSession) {
  const std::vector<std::string> first = Session(7);
  EXPECT_EQ(Session(7), first);
  EXPECT_NE(Session(8), first);
  // Two silent sessions would also be equal, so every outcome has to turn up at least once in the
  // first one.
  for (const char* what : {"loaded", "no fill", "shown", "failed", "hidden"})
    EXPECT_NE(std::ranges::find(first, what), first.end()) << what;
}

TEST(SimulatedAdNetworkTest, EventsWaitForThePumpAndTheAdClosesOnlyAfterItsCountdown) {
  // With no delay for start or load, pumping zero seconds is enough to deliver both. Only the
  // countdown needs time to pass.
  SimulatedAdNetwork ads({.initDelay = 0.f, .loadDelay = 0.f, .countdown = 2.f});
  std::vector<std::string> said;
  ads.initialized.AddListener([&] { said.push_back("initialized"); });
  ads.rewarded.loaded.AddListener([&](const std::string&) { said.push_back("loaded"); });
  ads.rewarded.displayed.AddListener([&](const AdInfo&) { said.push_back("shown"); });
  ads.rewarded.revenuePaid.AddListener(
      [&](const AdInfo& info) { said.push_back(info.revenue > 0 ? "paid" : "free"); });
  ads.rewarded.rewardReceived.AddListener([&](const AdInfo&) { said.push_back("reward"); });
  ads.rewarded.hidden.AddListener([&](const AdInfo&) { said.push_back("hidden"); });
  ads.Initialize("key");
  EXPECT_TRUE(said.empty());
  ads.Pump(0.f);
  ads.Load(AdFormat::Rewarded, "r");
  // The load has no delay, yet it is not heard before the next pump.
  EXPECT_EQ(said, std::vector<std::string>{"initialized"});
  ads.Pump(0.f);
  ads.Show(AdFormat::Rewarded, "r", "More");
  ASSERT_NE(ads.showing(), nullptr);
  EXPECT_EQ(ads.showing()->info.placement, "More");
  ads.Pump(1.f);
  EXPECT_FLOAT_EQ(ads.showing()->countdown, 1.f);
  // One of the two seconds is still to run, so this call must leave the ad up.
  ads.Close();  // not yet closable
  ads.Pump(1.f);
  ASSERT_NE(ads.showing(), nullptr);
  EXPECT_TRUE(ads.showing()->closable);
  ads.Close();
  // The ad is gone as soon as Close returns, while the pump after it delivers what is still due.
  EXPECT_EQ(ads.showing(), nullptr);
  ads.Pump(0.f);
  EXPECT_EQ(said, (std::vector<std::string>{"initialized", "loaded", "shown", "paid", "reward",
                                            "hidden"}));
  EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "r")) << "a shown ad is spent";
}

}  // namespace
}  // namespace hatch
