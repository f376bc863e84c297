// The reporting hub as the save file's `events` table records it: the world suffix, a
// world's first start against its retries, the completion milestones, the interstitial
// milestones, the set-up (activation, play-time tick on game time, test group from the
// clock) and, on the shipped scene, the wallets at a first start and a progress reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/device/FixedClock.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "screens/Currency.h"
#include "services/Analytics.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

using Reports = std::vector<std::pair<std::string, float>>;

// Rows keep the order they were recorded in, so one comparison covers names, values and order.
// Values are narrowed to float to match the literals in the expected lists.
Reports NamesAndValues(const std::vector<StoredEvent>& events) {
  Reports out;
  for (const StoredEvent& e : events) out.emplace_back(e.name, static_cast<float>(e.value));
  return out;
}

// Picks out what one SDK was told, still in order, so a check on attribution or social rows is not
// upset by the design events around them.
std::vector<std::string> Names(const std::vector<StoredEvent>& events, std::string_view sdk) {
  std::vector<std::string> out;
  for (const StoredEvent& e : events)
    if (e.sdk == sdk) out.push_back(e.name);
  return out;
}

// The reports alone, on a store in memory, with a list for the rows.
class AnalyticsReports : public ::testing::Test {
 protected:
  // The caches in Data are not tied to a store, so they are dropped before and after each test.
  // Otherwise a test could read a value cached from the previous test's store.
  void SetUp() override { Data::ForgetCaches(); }
  void TearDown() override { Data::ForgetCaches(); }
  // Leaves the list empty behind it, so each pass of a loop sees its own reports and nothing from
  // the pass before.
  std::vector<StoredEvent> Take() { return std::exchange(events, {}); }
  void SetTime(float t) { Data::Set(keys::Time, t); }

  Runtime rt;
  MemoryStore store;
  // Members are destroyed in reverse order, so the scope ends while the store it points to still
  // exists. The recorder below stands after the list it appends to for the same reason.
  StoreScope storeScope{store};
  std::vector<StoredEvent> events;
  RecordedEvents recorded{[this](const StoredEvent& e) { events.push_back(e); }};
};

TEST_F(AnalyticsReports, TheWorldSuffixHasAtLeastThreeDigits) {
  // Shorter numbers are padded with zeros, so 12 gives World012, and longer ones are not cut, so
  // 1000 gives World1000. The first entry spells out std::pair so that the bare braces after it
  // take its type.
  for (const auto& [index, suffix] :
       {std::pair{0, "World000"}, {12, "World012"}, {123, "World123"}, {1000, "World1000"}}) {
    Data::SetWorld(index);
    Analytics::Event("Money", "Value", 3.f);
    const auto rows = Take();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, std::string("Money:Value:") + suffix);
    EXPECT_EQ(rows[0].kind, "design");
  }
}

// Fresh install, world 0: first try, a fail, a retry, the win; then world 1's first try.
// Written through a real save file and read back from its events table.
TEST(AnalyticsSaveFile, FirstTriesRetriesAndCompletionAsTheEventsTableRecordsThem) {
  // This test has no fixture, so it drops the caches itself, here and at its end.
  Data::ForgetCaches();
  Runtime rt;
  test::TempDir dir;
  auto save = SqliteStore::OpenInDataDir(dir.path());
  StoreScope storeScope{*save};
  {
    // The recorder writes each event straight into the save file. Its block ends before the save
    // and the read back, so nothing more is added to the rows under test.
    RecordedEvents recorded{[&](const StoredEvent& e) { save->AppendEvent(e); }};
    // Play time is set by hand, so every duration is a difference of known numbers. The fail at 20
    // is 8 after the start at 12, and the win at 31 is 6 after the retry at 25. FullDuration
    // counts from the first try instead, which gives 31 - 12 = 19 at the win.
    Data::Set(keys::Time, 12.f);
    Analytics::Start("frog", 1);
    Data::Set(keys::Time, 20.f);
    Analytics::Fail(3);
    Data::Set(keys::Time, 25.f);
    Analytics::Start("frog", 1);
    Data::Set(keys::Time, 31.f);
    // In the order of the expected rows, the arguments are the level, the taps, then the level,
    // damage and food upgrades.
    Analytics::Complete(4, 17, 2, 3, 1);
    Data::SetWorld(1);
    Data::Set(keys::Time, 40.f);
    Analytics::Start("newt", 2);
  }
  save->Save();
  const Reports expected = {
      {"Start:World000", 0.f},
      {"Start:FirstTry:World000", 12.f},
      {"Srart:FullDuration:World000", 12.f},
      {"Start:Time:World000", 12.f},
      {"Start:Creaturefrog:World000", 1.f},
      {"Fail:World000", 0.f},
      {"Fail:Level:World000", 3.f},
      {"Fail:Time:World000", 20.f},
      {"Fail:Duration:World000", 8.f},
      {"Fail:FullDuration:World000", 8.f},
      // The retry is no first try.
      {"Start:Time:World000", 25.f},
      {"Start:Creaturefrog:World000", 1.f},
      {"Complete:World000", 0.f},
      {"Complete:Level:World000", 4.f},
      {"Complete:Taps:World000", 17.f},
      {"Complete:Time:World000", 31.f},
      {"Complete:Duration:World000", 6.f},
      {"Complete:FullDuration:World000", 19.f},
      {"Complete:LevelUpgrade:World000", 2.f},
      {"Complete:DamageUpgrade:World000", 3.f},
      {"Complete:FoodUpgrade:World000", 1.f},
      {"Complete:World:Count1:World000", 0.f},
      {"level_completed", 0.f},
      {"level_completed_1", 0.f},
      {"Start:World001", 0.f},
      {"Start:FirstTry:World001", 40.f},
      {"Srart:FullDuration:World001", 28.f},  // all of world 0 and the menus after it
      {"Start:Time:World001", 40.f},
      {"Start:Creaturenewt:World001", 2.f},
  };
  const auto rows = save->ReadEvents();
  EXPECT_EQ(NamesAndValues(rows), expected);
  // Rows are indexed below, so a short list has to stop the test here.
  ASSERT_EQ(rows.size(), expected.size());
  // Row 22 is level_completed. Attribution names carry no world suffix, so the world travels in
  // the parameters instead.
  EXPECT_EQ(rows[22].params, R"({"af_level":"World000"})");
  EXPECT_EQ(rows[0].kind, "progression");
  save.reset();
  Data::ForgetCaches();
}

// The milestone number is the world index plus one. Index 4 is the fifth world and gives
// level_completed_5, while indexes 2 and 3 give the plain event alone.
TEST_F(AnalyticsReports, TheFirstWorldsAndEveryFifthAreCompletionMilestones) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {"level_completed", "level_completed_1"}},
      {1, {"level_completed", "level_completed_2"}},
      {2, {"level_completed"}},
      {3, {"level_completed"}},
      {4, {"level_completed", "level_completed_5"}},
      {9, {"level_completed", "level_completed_10"}},
      {10, {"level_completed"}},
  };
  for (const auto& [index, attribution] : cases) {
    Data::SetWorld(index);
    Analytics::Complete(1, 0, 0, 0, 0);
    EXPECT_EQ(Names(Take(), "attribution"), attribution) << "world index " << index;
  }
}

TEST_F(AnalyticsReports, InterstitialMilestonesAreTheFirstTwoAndEveryFifth) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"interstitial_impression_1", "Interstitial_impression"}},
      {2, {"interstitial_impression_2", "Interstitial_impression"}},
      {3, {"Interstitial_impression"}},
      {5, {"interstitial_impression_5", "Interstitial_impression"}},
      {6, {"Interstitial_impression"}},
      {10, {"interstitial_impression_10", "Interstitial_impression"}},
  };
  for (const auto& [n, attribution] : cases) {
    // The report uses the stored count as it stands, so a stored 3 is reported as display 3.
    Data::Set(keys::InterstitialCount, n);
    Analytics::ShowInterstitial("Win");
    const auto rows = Take();
    EXPECT_EQ(Names(rows, "attribution"), attribution) << "display " << n;
    const std::string count = std::to_string(n);
    const Reports analytics = {{"Ad:Show:Win:World000", 0.f},
                               {"Ad:Show:Interstitial:World000", float(n)},
                               {"Ad:Interstitial:Count" + count + ":World000", float(n)},
                               {"show:interstitial:Win", 0.f}};
    Reports reports = NamesAndValues(rows);
    // The total is checked before the list is cut, so an extra row cannot hide behind the cut.
    // Display 1 needs 4 + 2 rows and display 3 needs 4 + 1.
    ASSERT_EQ(reports.size(), analytics.size() + attribution.size());
    reports.resize(analytics.size());
    EXPECT_EQ(reports, analytics) << "the design events, then the ad event, then attribution";
  }
}

// The component's set-up, on a bare runtime.
class AnalyticsSetUp : public AnalyticsReports {
 protected:
  // The set-up has already reported when this returns: the tests read the group and the rows
  // without a step in between.
  Analytics* Launch() { return GameObject::Create("Analytics")->AddComponent<Analytics>(); }
  FixedClock clock;
  DeviceScope device{Device{.clock = &clock}};
};

TEST_F(AnalyticsSetUp, TheGroupIsTheParityOfTheClocksSecondsAndIsKept) {
  struct Case {
    int stored;
    int second;
    int group;
  };
  // A stored -1 means no group yet, so the clock decides: second 37 is odd and gives 1, second 18
  // is even and gives 0. A stored 0 or 1 stays, even when the second has the other parity.
  for (const Case& c : {Case{-1, 37, 1}, Case{-1, 18, 0}, Case{0, 37, 0}, Case{1, 0, 1}}) {
    Data::Set(keys::Group, c.stored);
    clock.Set(2024, 3, 5, 10, 20, c.second);
    Analytics* analytics = Launch();
    EXPECT_EQ(Analytics::group(), c.group) << "stored " << c.stored << ", second " << c.second;
    const auto rows = Take();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().name, "Session:Start:World000");
    // The group is reported just before the session start, hence the second row from the end.
    EXPECT_EQ(rows[rows.size() - 2].params, "{\"value\":\"Group" + std::to_string(c.group) + "\"}");
    Destroy(&analytics->gameObject());
    rt.Step();
  }
}

TEST_F(AnalyticsSetUp, TheAppIsActivatedWhetherOrNotTheSocialSdkWasReady) {
  for (const bool ready : {false, true}) {
    EventLog log([this](const StoredEvent& e) { events.push_back(e); });
    if (ready) log.Initialize(std::function<void()>{});
    // For this pass one log takes the place of the fixture's recorder for all three SDKs. It is
    // declared before the scope, so it outlives it.
    SdkScope sdk({.analytics = &log, .attribution = &log, .social = &log});
    Data::Set(keys::Group, 0);
    Analytics* analytics = Launch();
    EXPECT_EQ(Names(Take(), "social"), std::vector<std::string>{"activation"}) << ready;
    // In the pass that skipped Initialize above, the launch itself must have brought the log up.
    EXPECT_TRUE(log.IsInitialized());
    Destroy(&analytics->gameObject());
    rt.Step();
  }
}

TEST_F(AnalyticsSetUp, PlayTimeTicksAtOnceThenEverySecondOfGameTime) {
  Launch();
  rt.Step();
  EXPECT_EQ(Analytics::time(), 1.f) << "the first tick is at once";
  rt.Advance(2.f);
  EXPECT_EQ(Analytics::time(), 3.f);
  // Two real seconds at double speed are four of game time, so the count goes from 3 to 7.
  Time::SetTimeScale(2.f);
  rt.Advance(2.f);
  EXPECT_EQ(Analytics::time(), 7.f) << "game time, not real time";
  Time::SetTimeScale(0.f);
  rt.Advance(3.f);
  EXPECT_EQ(Analytics::time(), 7.f) << "no play time while the game stands still";
  Time::SetTimeScale(1.f);
  // Read from the store and not through Data, so a value that only reached a cache would show up
  // as -1.
  EXPECT_EQ(store.GetFloat(keys::Time, -1.f), 7.f) << "every tick is stored";
}

// The shipped scene's hub, launched with the scene at 12:00:00.
class AnalyticsInTheGame : public testing::ShippedScene {
 protected:
  void SetUp() override {
    ShippedScene::SetUp();
    // The recorder starts once the scene is up, so the reports of the scene's own launch are not
    // in the list. It is optional because it cannot be built before the base set-up has run.
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
  }
  void TearDown() override {
    recorded_.reset();
    ShippedScene::TearDown();
  }
  // Gives the first row of that name, or -1 when there is none. The reports looked up here are
  // never below zero when sent, so -1 reads as not reported.
  float Reported(const std::string& name) const {
    for (const StoredEvent& e : events)
      if (e.name == name) return static_cast<float>(e.value);
    return -1.f;
  }

  std::vector<StoredEvent> events;
  std::optional<RecordedEvents> recorded_;
};

TEST_F(AnalyticsInTheGame, TheFirstStartReportsBothWallets) {
  Game* game = Game::active();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->info && game->info->money && game->info->gems);
  // The wallets may already hold something, so value and earnings are compared with the wallets
  // themselves. Only the spending has a fixed figure, 15 for money and 0 for gems.
  game->info->money->Add(40);
  game->info->money->Add(-15);
  game->info->gems->Add(3);
  const Currency& money = *game->info->money;
  const Currency& gems = *game->info->gems;
  game->Play();
  EXPECT_EQ(Reported("Start:Money:Value:World000"), float(money.value()));
  EXPECT_EQ(Reported("Start:Money:Earn:World000"), float(money.earn()));
  EXPECT_EQ(Reported("Start:Money:Spend:World000"), 15.f);
  EXPECT_EQ(Reported("Start:Gems:Value:World000"), float(gems.value()));
  EXPECT_EQ(Reported("Start:Gems:Earn:World000"), float(gems.earn()));
  EXPECT_EQ(Reported("Start:Gems:Spend:World000"), 0.f);
}

TEST_F(AnalyticsInTheGame, AResetWipesTheGroupUntilTheNextLaunch) {
  EXPECT_EQ(Analytics::group(), 0) << "launched 0 s past the minute";
  Game::active()->ResetProgress();
  rt.Advance(3.f);
  EXPECT_EQ(Analytics::group(), -1) << "no new group before the next launch";
  EXPECT_GT(Analytics::time(), 0.f) << "play time goes on";
  // No group was reported after the reset either.
  EXPECT_EQ(Reported("dimension01"), -1.f);
  clock.Set(2024, 3, 5, 10, 21, 37);
  // A second hub in the same runtime plays the part of the next launch. The wiped group makes it
  // draw from the clock again, and 37 is odd.
  GameObject::Create("NextLaunch")->AddComponent<Analytics>();
  EXPECT_EQ(Analytics::group(), 1) << "37 s past the minute";
  // A sent session start has the value 0, against -1 for none. The list began after the scene's
  // launch, so this row comes from the new hub.
  EXPECT_EQ(Reported("Session:Start:World000"), 0.f);
}

}  // namespace
}  // namespace hatch
