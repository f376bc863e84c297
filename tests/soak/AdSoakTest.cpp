// The game against an unreliable ad network: fresh installs played by the bot through the
// pointer while the simulated network's faults change every `kSegment` seconds of play, each
// change a new randomised schedule (load failures, display failures, ads that never close nor
// reward, late callbacks from long start, load and countdown delays). Each install must play
// its worlds without the bot's stuck detector firing, pay at most one reward per rewarded ad
// shown and move on one world per world won, and nothing of the game may run once it is gone
// (the network keeps raising what was due after the scene is destroyed).
//
// HATCH_SOAK_SCHEDULES (default 6) schedules in all, HATCH_SOAK_SEED (default 1) for the draws;
// the figures are printed at the end.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/sdk/AdPump.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "services/Ad.h"

namespace hatch {
namespace {

constexpr int kWorldsPerInstall = 3;
constexpr int kSegmentFrames = 20 * 60;     // a schedule lasts 20 s of play
constexpr int kAfterlifeFrames = 120 * 60;  // the network's clock after the game is gone

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

float Uniform(std::mt19937_64& rng, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(rng);
}

// Mostly mild, sometimes hostile: a quarter of the chances are pushed to an extreme.
SimulatedAdConfig RandomSchedule(std::mt19937_64& rng) {
  auto chance = [&](float usual) {
    const float roll = Uniform(rng, 0.f, 1.f);
    if (roll < 0.125f) return 0.f;
    if (roll < 0.25f) return 1.f;
    return Uniform(rng, 0.f, usual);
  };
  SimulatedAdConfig c;
  c.fill = 1.f - chance(0.6f);
  c.fail = chance(0.4f);
  c.hang = chance(0.3f);
  c.initDelay = Uniform(rng, 0.f, 8.f);
  c.loadDelay = Uniform(rng, 0.f, 1.f) < 0.2f ? Uniform(rng, 10.f, 45.f) : Uniform(rng, 0.f, 3.f);
  c.countdown = Uniform(rng, 0.f, 10.f);
  return c;
}

struct Figures {
  int schedules = 0, installs = 0, worlds = 0;
  int interstitials = 0, rewardedShown = 0, rewardsReceived = 0, rewardsPaid = 0;
  int displayFailures = 0, loadFailures = 0;
};

// One fresh install of the shipped game on the simulated network.
struct Install {
  FixedClock clock;  // 1 January: no season
  FixedReachability online{true};
  DeviceScope device{Device{.clock = &clock, .reachability = &online}};
  MemoryStore store;
  StoreScope storeScope{store};
  AdSettings settings = AdSettings::Load(Device::Defaults().textAssets, nullptr);
  SimulatedAdNetwork network;
  int reports = 0;  // analytics reports of any kind
  int paid = 0;     // rewards the game paid out
  EventLog log{[this](const StoredEvent& e) {
    ++reports;
    if (e.name.starts_with("Ad:Receive:Rewarded:")) ++paid;  // the world index follows
  }};
  SdkScope sdk{{.ads = &network,
                .analytics = &log,
                .attribution = &log,
                .social = &log,
                .adSettings = &settings}};
  std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
  std::optional<AdPump> pump;
  std::optional<LoadedAssets> assets;

  Install(const SimulatedAdConfig& first, std::uint64_t seed) : network(first, seed) {
    Data::ForgetCaches();
    rt->loop().Get<ScreenState>().SetSize(1080, 1920);
    pump.emplace(rt->loop());
    assets.emplace(*rt, "assets");
  }
  ~Install() { Data::ForgetCaches(); }
};

TEST(AdSoak, TheGameAlwaysMovesOnWhateverTheNetworkDoes) {
  const int schedules = EnvInt("HATCH_SOAK_SCHEDULES", 6);
  std::mt19937_64 rng(static_cast<std::uint64_t>(EnvInt("HATCH_SOAK_SEED", 1)));
  Figures f;
  while (f.schedules < schedules && !HasFailure()) {
    const std::uint64_t seed = rng();
    Device::Defaults().random.SetSeed(static_cast<std::uint32_t>(seed));
    Install install(RandomSchedule(rng), seed);
    ++f.schedules;
    ++f.installs;
    ASSERT_TRUE(install.assets->errors().empty());
    SimulatedAdNetwork& network = install.network;
    int displayed = 0, received = 0;
    network.rewarded.displayed.AddListener([&](const AdInfo&) { ++displayed; }, nullptr);
    network.rewarded.rewardReceived.AddListener([&](const AdInfo&) { ++received; }, nullptr);
    network.interstitial.displayed.AddListener([&](const AdInfo&) { ++f.interstitials; }, nullptr);
    for (AdFormatEvents* format : {&network.rewarded, &network.interstitial}) {
      format->displayFailed.AddListener([&](const AdInfo&, const AdError&) { ++f.displayFailures; },
                                        nullptr);
      format->loadFailed.AddListener([&](const std::string&, const AdError&) { ++f.loadFailures; },
                                     nullptr);
    }
    Runtime& rt = *install.rt;
    InputState& input = rt.loop().Get<InputState>();
    for (int i = 0; i < 120 && !(Game::active() && Game::active()->world); ++i) rt.Step();
    // Interstitials from the first world on and often, so every road to them is taken.
    Ad* ad = Ad::active();
    ASSERT_NE(ad, nullptr);
    ad->interstitialWorld = 0;
    ad->interstitialMin = Uniform(rng, 0.f, 20.f);
    ad->interstitialDelay = 0.f;

    std::vector<std::string> lines;
    AutoplayDef def;
    def.worlds = kWorldsPerInstall;
    Autoplay bot(input, def, [&](std::string_view line) { lines.emplace_back(line); });
    int frame = 0;
    while (!bot.done()) {
      if (++frame % kSegmentFrames == 0 && f.schedules < schedules) {
        network.Configure(RandomSchedule(rng), rng());
        ++f.schedules;
      }
      input.BeginFrame();
      bot.Act();
      rt.Step();
      bot.Watch();
    }
    const std::string story = fmt::format("install {} (seed {}): {}", f.installs, seed,
                                          lines.empty() ? "" : lines.back());
    EXPECT_EQ(bot.exitCode(), 0) << story;
    EXPECT_EQ(Data::world(), bot.progress().worlds) << "one world on per world won; " << story;
    EXPECT_LE(received, displayed) << story;
    EXPECT_LE(install.paid, received) << "a reward paid twice; " << story;
    f.worlds += bot.progress().worlds;
    f.rewardedShown += displayed;
    f.rewardsReceived += received;
    f.rewardsPaid += install.paid;

    // The game goes; whatever the network still had due arrives to nobody.
    install.pump.reset();
    install.rt.reset();
    const int reports = install.reports;
    for (int i = 0; i < kAfterlifeFrames; ++i) network.Pump(1.f / 60);
    network.Close();
    for (int i = 0; i < 60; ++i) network.Pump(1.f / 60);
    EXPECT_EQ(install.reports, reports) << "a callback ran after the game was gone; " << story;
  }
  fmt::print(
      "ad soak: {} schedules on {} installs, {} worlds won; {} interstitials and {} rewarded ads "
      "shown, {} rewards received and {} paid; {} display failures, {} load failures\n",
      f.schedules, f.installs, f.worlds, f.interstitials, f.rewardedShown, f.rewardsReceived,
      f.rewardsPaid, f.displayFailures, f.loadFailures);
}

}  // namespace
}  // namespace hatch
