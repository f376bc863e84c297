// A week of play on the shipped assets, headless, by a fixed device clock: each play day the
// game is started again on the same save, the bot plays a few worlds, and the player opens
// the calendar when its badge is lit and claims the day's cell and collects the achievement
// tiers that are ready; the bot buys the creature of world 3 when the new-creature panel after
// a won world offers it. Between days the clock
// moves on a day, once through the night while the game runs, once back before it goes on,
// and once across a month's end. Every tap is made where the screen shows the button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Sight.h"
#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "creatures/Scaling.h"
#include "hud/Info.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/device/Random.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdPump.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdView.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/Achievement.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/Currency.h"
#include "screens/DailyBonus.h"
#include "screens/DailyReward.h"
#include "screens/NewCreature.h"
#include "screens/RateUs.h"
#include "screens/Reward.h"
#include "screens/TaskBar.h"
#include "screens/TaskType.h"
#include "screens/Upgrade.h"

namespace hatch::testing {
namespace {

// One run of the game on the test's store, as the desktop build runs it: the simulated ad
// network with its placeholder ads, the runtime, and the assets with their scene.
struct Launch {
  AdSettings settings = AdSettings::Load(Device::Defaults().textAssets, nullptr);
  SimulatedAdNetwork network{{.countdown = 1.f}};  // a short countdown: the same roads, quicker
  EventLog log{[](const StoredEvent&) {}};
  SdkScope sdk{{.ads = &network,
                .analytics = &log,
                .attribution = &log,
                .social = &log,
                .adSettings = &settings}};
  Runtime rt;
  AdPump pump{rt.loop()};
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
};

// The button on an entry's object or under it.
const Button* ButtonOf(const Component* part) {
  if (!part) return nullptr;
  if (const Button* own = part->GetComponent<Button>()) return own;
  return part->gameObject().GetComponentInChildren<Button>();
}

bool Lit(const Scaling* badge) {
  return badge && badge->annotation && badge->annotation->enabled();
}

class WeekScenario : public ::testing::Test {
 protected:
  void TearDown() override {
    run_.reset();
    Data::ForgetCaches();
  }

  // The game started again, as after the player closed it: a fresh scene on the same save.
  void Relaunch() {
    run_.reset();
    Data::ForgetCaches();
    run_ = std::make_unique<Launch>();
    ASSERT_TRUE(run_->assets.errors().empty()) << run_->assets.errors().front().ToString();
    run_->network.interstitial.displayed.AddListener([this](const AdInfo&) { ++ads; }, nullptr);
    run_->network.rewarded.displayed.AddListener([this](const AdInfo&) { ++ads; }, nullptr);
    run_->rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    for (int i = 0; i < 240 && !(Game::active() && Game::active()->world); ++i) Frame();
    ASSERT_NE(Game::active(), nullptr);
    ASSERT_NE(game().world, nullptr) << "the world was never built";
  }

  Game& game() { return *Game::active(); }
  InputState& input() { return run_->rt.loop().Get<InputState>(); }
  int Gems() { return game().info->gems->value(); }

  void Frame(const std::function<void()>& act = {}) {
    input().BeginFrame();
    if (act) act();
    run_->rt.Step();
  }
  void Wait(float seconds) { run_->rt.Advance(seconds); }
  // Frames until `ready`, up to `seconds` of play; whether it came.
  bool Until(const std::function<bool()>& ready, float seconds = 6.f) {
    for (const float until = Time::unscaledTime() + seconds; Time::unscaledTime() < until;) {
      if (ready()) return true;
      Frame();
    }
    return ready();
  }

  // Waits for `button` to take a press where it shows, then presses and releases it there.
  bool Press(const Button* button, float seconds = 6.f) {
    std::optional<Vec2> at;
    if (!Until([&] { return (at = PressPoint(button)).has_value(); }, seconds)) return false;
    Frame([&] {
      input().SetMousePosition(*at);
      input().SetMouseButton(0, true);
    });
    Frame([&] { input().SetMouseButton(0, false); });
    return true;
  }

  // The upgrade screen up and taking presses; the daily bonus offer and the rating prompt over
  // it closed, as a player going for the calendar would.
  void OnTheUpgradeScreen() {
    const bool up = Until([&] {
      if (DailyBonus* bonus = game().dailyBonus.get(); bonus && bonus->shown()) {
        Press(bonus->close.get(), 1.f);
        return false;
      }
      if (const Button* close = AdClose()) {
        Press(close, 1.f);  // a placeholder advertisement, closed once it can be
        return false;
      }
      if (RateUs* rate = game().rate.get(); rate && rate->shown()) {
        Press(rate->later.get(), 1.f);  // the rating prompt, answered Later
        return false;
      }
      return game().upgrade->enabled() && PressPoint(game().upgrade->play.get()).has_value();
    });
    ASSERT_TRUE(up) << "the upgrade screen never took presses (canvases up: " << CanvasesUp()
                    << ")";
  }

  // The close button of the placeholder advertisement while one is up.
  const Button* AdClose() {
    for (const SimulatedAdView* view : FindObjectsOfType<SimulatedAdView>())
      if (view->canvas && view->canvas->enabled()) return view->close.get();
    return nullptr;
  }

  // The bot plays `worlds` worlds from here; `during` runs once after its first world.
  void BotPlays(int worlds, const std::function<void()>& during = {}) {
    AutoplayDef def;
    def.worlds = worlds;
    def.maxFrames = worlds * 240 * 60;
    def.stuckAfter = 120.f;
    Autoplay bot(input(), def, [&](std::string_view line) { said.emplace_back(line); });
    bool ran = false;
    while (!bot.done()) {
      input().BeginFrame();
      bot.Act();
      run_->rt.Step();
      bot.Watch();
      if (during && !ran && bot.progress().worlds >= 1) {
        during();
        ran = true;
      }
    }
    ASSERT_EQ(bot.exitCode(), 0) << (said.empty() ? "" : said.back());
    // The bot lets go of the screen: the taps from here on are the player's.
    Frame([&] {
      std::vector<Touch> down;
      for (int i = 0; i < input().touchCount(); ++i) down.push_back(input().GetTouch(i));
      for (const Touch& touch : down) input().TouchUp(touch.fingerId, touch.position);
    });
    played += bot.progress().worlds;
  }

  // The calendar's badge says whether a cell is due; when lit, the calendar is opened, the
  // due cell tapped three times (it pays once) and the calendar closed, the badge going off.
  void ClaimTheCalendar() {
    Upgrade& upgrade = *game().upgrade;
    DailyReward& calendar = *game().dailyReward;
    const bool due = calendar.CheckReward();
    ASSERT_TRUE(Until([&] { return Lit(upgrade.dailyReward.get()) == due; }, 2.f))
        << "the calendar's badge is " << (due ? "off" : "lit") << " on day " << Data::day();
    if (!due) return;
    ASSERT_TRUE(Press(ButtonOf(upgrade.dailyReward.get()))) << "the calendar entry";
    ASSERT_TRUE(Until([&] { return calendar.shown() && calendar.enabled(); }));
    for (size_t i = 0; i < calendar.rewards.size(); ++i) {
      Reward& cell = *calendar.rewards[i];
      if (!cell.Check()) continue;
      const int before = Gems();
      for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(Press(ButtonOf(&cell))) << "cell " << i;
      Wait(2.f);  // the gems' flight into the wallet
      EXPECT_EQ(Gems() - before, cell.value) << "cell " << i << " on day " << Data::day();
      EXPECT_TRUE(cell.isClaimed());
      ++claims[i];
    }
    EXPECT_FALSE(calendar.CheckReward());
    ASSERT_TRUE(Press(calendar.close.get())) << "the calendar's close";
    ASSERT_TRUE(Until([&] { return !calendar.shown(); })) << "the calendar never closed";
    EXPECT_FALSE(Lit(upgrade.dailyReward.get())) << "the badge stays lit after the claim";
  }

  // When the achievements' badge is lit: every ready tier collected, then closed.
  void CollectAchievements() {
    Upgrade& upgrade = *game().upgrade;
    Achievement& panel = *game().achievement;
    if (!Until([&] { return Lit(upgrade.achievement.get()); }, 1.f)) return;
    ASSERT_TRUE(panel.CheckIsReady()) << "the badge is lit with nothing to collect";
    ASSERT_TRUE(Press(ButtonOf(upgrade.achievement.get()))) << "the achievements entry";
    ASSERT_TRUE(Until([&] { return panel.shown() && panel.enabled(); }));
    for (int round = 0; round < 20 && panel.CheckIsReady(); ++round) {
      for (const Ref<TaskBar>& row : panel.tasks) {
        if (!row || !row->CheckIsReady2Reward()) continue;
        const int before = Gems();
        const int reward = row->rewards[static_cast<size_t>(row->index())];
        if (!Press(row->buttonMoney.get(), 1.f)) continue;  // below the screen's edge for now
        Wait(2.f);  // the gems fly, the row slides out and back
        EXPECT_EQ(Gems() - before, reward) << row->gameObject().name;
        ++tiers;
        break;  // the rows have moved
      }
    }
    ASSERT_TRUE(Press(panel.close.get())) << "the achievements' close";
    ASSERT_TRUE(Until([&] { return !panel.shown(); }, 8.f)) << "the achievements never closed";
  }

  CreatureButton* WorldThreeSlot() {
    for (const Ref<CreatureButton>& slot : game().creatures->creatures)
      if (slot && slot->unlockWorld == 3) return slot.get();
    return nullptr;
  }

  // What a play day ends with, on the upgrade screen after the bot's worlds.
  void EndOfTheDay() {
    OnTheUpgradeScreen();
    if (HasFatalFailure()) return;
    ClaimTheCalendar();
    if (HasFatalFailure()) return;
    CollectAchievements();
    if (HasFatalFailure()) return;
    // Closing the achievements may bring an interstitial with its bonus: it passes.
    OnTheUpgradeScreen();
  }

  void ExpectSaneDays(int days) {
    EXPECT_EQ(Data::day(), days);
    EXPECT_GE(Data::lastDay(), 1);
    EXPECT_LE(Data::lastDay(), 31);
  }

  FixedClock clock{LocalTime{.year = 2024, .month = 1, .day = 27, .hour = 12}};
  FixedReachability online{true};
  Random random{20261224};
  DeviceScope device{Device{.clock = &clock, .reachability = &online, .random = &random}};
  MemoryStore store;
  StoreScope storeScope{store};

  int played = 0;
  int tiers = 0;
  int ads = 0;  // placeholder advertisements shown
  std::vector<int> claims = std::vector<int>(7, 0);
  std::vector<std::string> said;

 private:
  std::unique_ptr<Launch> run_;
};

TEST_F(WeekScenario, SevenPlayDaysClaimTheCalendarUnlockACreatureAndCollectTiers) {
  struct Day {
    LocalTime start;                  // the clock when the game starts
    int days;                         // Data::day once it has
    int worlds;                       // the bot plays
    std::optional<LocalTime> during;  // the clock moved on while the game runs
    const char* what;
  };
  const std::vector<Day> week{
      {{2024, 1, 27, 12}, 0, 1, {}, "the first day"},
      {{2024, 1, 28, 12}, 1, 1, {}, "the next day"},
      {{2024, 1, 28, 23, 50}, 1, 2, LocalTime{2024, 1, 29, 0, 10}, "through the night"},
      {{2024, 1, 30, 12}, 3, 1, {}, "the next day"},
      {{2024, 1, 25, 12}, 3, 1, {}, "the clock set back"},
      {{2024, 1, 31, 12}, 4, 1, {}, "forward again"},
      {{2024, 2, 1, 12}, 5, 1, {}, "a month change"},
      {{2024, 2, 2, 12}, 6, 1, {}, "the week's last day"},
  };
  std::optional<int> gems;        // at the end of the day before
  std::optional<int> unlockedBy;  // the world index when the creature was first seen bought
  for (const Day& day : week) {
    SCOPED_TRACE(::testing::Message() << day.what << ", day " << day.days);
    clock.Set(day.start);
    Relaunch();
    if (HasFatalFailure()) return;
    ExpectSaneDays(day.days);
    if (gems) {
      EXPECT_EQ(Gems(), *gems) << "the wallet across the restart";
    }
    OnTheUpgradeScreen();
    if (HasFatalFailure()) return;
    // What was due at the start is taken before play (the first world offers only play).
    if (Data::world() > 0) {
      ClaimTheCalendar();
      if (HasFatalFailure()) return;
    }
    BotPlays(day.worlds, [&] {
      if (day.during) clock.Set(*day.during);
    });
    if (HasFatalFailure()) return;
    ExpectSaneDays(day.during ? day.days + 1 : day.days);
    EndOfTheDay();
    if (HasFatalFailure()) return;
    // Bought on the panel, it is the creature played from then on.
    if (const CreatureButton* slot = WorldThreeSlot(); !unlockedBy && slot->isUnlocked()) {
      unlockedBy = Data::world();
      EXPECT_EQ(game().creatures->selected.get(), slot);
      EXPECT_EQ(Data::creature(), slot->index());
    }
    gems = Gems();
  }

  EXPECT_EQ(claims, std::vector<int>(7, 1)) << "every cell claimed exactly once";
  for (const Ref<Reward>& cell : game().dailyReward->rewards)
    EXPECT_TRUE(Data::Get(keys::RewardClaimed(cell->gameObject().name), false))
        << cell->gameObject().name;
  EXPECT_FALSE(game().dailyReward->CheckReward());
  const CreatureButton* slot = WorldThreeSlot();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->isUnlocked()) << "the creature of world 3, gems " << Gems();
  EXPECT_LE(unlockedBy.value_or(99), 5) << "bought soon after its window filled";
  EXPECT_GE(tiers, 1) << "no achievement tier collected";
  EXPECT_EQ(played, 9);
  EXPECT_GE(ads, 1) << "a week of play met no advertisement";
  for (const std::string& line : said) EXPECT_EQ(line.find("stuck"), std::string::npos) << line;
}

// The game closed while collected gems are still flying into the wallet: the gems are in the
// save already, so what paid them must be too, or the next run pays it again.
TEST_F(WeekScenario, GemsCollectedJustBeforeTheGameClosesArePaidOnce) {
  Data::SetWorld(2);  // the calendar and the achievements are offered from the second world
  Relaunch();
  if (HasFatalFailure()) return;
  OnTheUpgradeScreen();
  if (HasFatalFailure()) return;
  {
    SCOPED_TRACE("a calendar cell");
    DailyReward& calendar = *game().dailyReward;
    Reward& cell = *calendar.rewards.front();
    ASSERT_TRUE(cell.Check());
    const int value = cell.value;
    const int before = Gems();
    ASSERT_TRUE(Press(ButtonOf(game().upgrade->dailyReward.get()))) << "the calendar entry";
    ASSERT_TRUE(Until([&] { return calendar.shown() && calendar.enabled(); }));
    ASSERT_TRUE(Press(ButtonOf(&cell)));
    Relaunch();  // before the flight lands
    if (HasFatalFailure()) return;
    EXPECT_EQ(Gems(), before + value);
    EXPECT_FALSE(game().dailyReward->CheckReward()) << "the same cell is offered again";
  }
  {
    SCOPED_TRACE("an achievement tier");
    OnTheUpgradeScreen();
    if (HasFatalFailure()) return;
    Achievement::AddValue(1, TaskType::Boss);
    Achievement& panel = *game().achievement;
    TaskBar* boss = nullptr;
    for (const Ref<TaskBar>& row : panel.tasks)
      if (row && row->type == TaskType::Boss) boss = row.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->CheckIsReady2Reward());
    const std::string name = boss->gameObject().name;
    const int reward = boss->rewards.front();
    const int before = Gems();
    ASSERT_TRUE(Press(ButtonOf(game().upgrade->achievement.get()))) << "the achievements entry";
    ASSERT_TRUE(Until([&] { return panel.shown() && panel.enabled(); }));
    ASSERT_TRUE(Press(boss->buttonMoney.get()));
    Relaunch();  // before the flight lands
    if (HasFatalFailure()) return;
    EXPECT_EQ(Gems(), before + reward);
    for (const Ref<TaskBar>& row : game().achievement->tasks) {
      if (!row || row->gameObject().name != name) continue;
      EXPECT_EQ(row->index(), 1) << "the tier paid is stored as collected";
      EXPECT_FALSE(row->CheckIsReady2Reward()) << "the same tier is offered again";
    }
  }
}

}  // namespace
}  // namespace hatch::testing
