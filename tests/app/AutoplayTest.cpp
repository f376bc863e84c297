#include "app/autoplay/Autoplay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Hand.h"
#include "app/autoplay/Headway.h"
#include "app/autoplay/Sight.h"
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "platform/device/Device.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BossFight.h"
#include "screens/Fail.h"
#include "screens/Upgrade.h"
#include "screens/Win.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/ShippedScene.h"

namespace hatch {
namespace {

constexpr std::uint64_t kSeed = 1;

// The bot on the shipped game, world 0 from a fresh install, by the pointer alone.
class AutoplayTest : public testing::ShippedScene {
 protected:
  // One world layout every run: the world is laid out on the first frame, after this.
  AutoplayTest() { Device::Defaults().random.SetSeed(kSeed); }
  bool OnThePlayground() const override { return false; }

  // One frame of the bot's play; with `kill`, the player is eaten two seconds into each
  // stretch of play (`playingSince` counts it).
  void StepKilling(Autoplay& bot, float& playingSince, bool kill) {
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
    Player* player = Game::ActivePlayer();
    const bool playing = player && player->alive && player->enabled();
    playingSince = playing ? playingSince + Time::deltaTime() : 0.f;
    if (kill && playingSince >= 2.f) player->Kill();
  }

  std::vector<std::string> lines;
  Autoplay::Say say = [this](std::string_view line) { lines.emplace_back(line); };
};

// Through the upgrade screen, the hatch, the waves, the boss fight and the win screen to
// world 1, in a few minutes of play.
TEST_F(AutoplayTest, PlaysWorldZeroToAWin) {
  AutoplayDef def;
  def.maxFrames = 180 * 60;
  Autoplay bot(input, def, say);
  while (!bot.done()) {
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
  }
  EXPECT_EQ(bot.exitCode(), 0);
  ASSERT_EQ(lines.size(), 1u);
  // Whether a try is lost on the way depends on the seed and the tuning; the win does not.
  EXPECT_TRUE(lines[0].starts_with("world 0: win, ")) << lines[0];
  EXPECT_NE(lines[0].find(fmt::format(", {} taps, ", bot.progress().bossTaps)), std::string::npos)
      << lines[0];
  const AutoplayProgress& done = bot.progress();
  EXPECT_GE(done.bestLevel, done.hatchLevel + 20) << "it hardly ate anything";
  EXPECT_GE(done.bossTaps, 10);
  EXPECT_EQ(Data::world(), 1);
}

// The finger alone: a press on the play button where the screen shows it hatches the egg,
// and a drag holds the stick at full deflection along the bearing asked for.
TEST_F(AutoplayTest, TheHandPressesPlayAndSteersTheStick) {
  Hand hand(input);
  auto frame = [&](const std::function<void()>& act) {
    input.BeginFrame();
    hand.Apply();
    act();
    rt.Step();
  };
  // The button takes presses once it has grown in: pressed where it shows, until it hatches.
  bool pressed = false;
  for (int i = 0; i < 900 && Sight::Look({}).screen != SeenScreen::Playing; ++i)
    frame([&] {
      const std::optional<Vec2> play = PressPoint(Game::active()->upgrade->play.get());
      if (play && i % 30 == 0) pressed = hand.Press(*play) || pressed;
    });
  EXPECT_TRUE(pressed) << "the play button never showed";
  ASSERT_EQ(Sight::Look({}).screen, SeenScreen::Playing) << "play did not hatch the egg";
  for (const Vec2 bearing : {Vec2(1.f, 0.f), Vec2(0.f, -1.f), Vec2(-0.6f, 0.8f)}) {
    for (int i = 0; i < 3; ++i) frame([&] { hand.Steer(bearing); });
    SCOPED_TRACE(::testing::Message() << "bearing " << bearing.x << ", " << bearing.y);
    testing::ExpectNear(Control::direction, Vec3(glm::normalize(bearing) * 0.95f, 0.f), 1e-3f);
  }
  frame([&] { hand.Rest(); });
  frame([] {});
  EXPECT_EQ(Control::direction, Vec3(0.f)) << "a lifted finger lets the stick go";
}

// Deaths on the game's fail screen: the bot revives the first, retries the second and plays
// the rebuilt world.
TEST_F(AutoplayTest, RevivesTheFirstDeathAndRetriesTheSecond) {
  AutoplayDef def;
  def.maxFrames = 120 * 60;
  Autoplay bot(input, def, say);
  float playingSince = 0.f;
  while (bot.progress().retries == 0 || playingSince < 2.f) {
    ASSERT_FALSE(bot.done()) << (lines.empty() ? "" : lines.back());
    // Eaten two seconds into each stretch of play before the retry.
    StepKilling(bot, playingSince, bot.progress().retries == 0);
  }
  EXPECT_EQ(bot.progress().fails, 2);
  EXPECT_EQ(bot.progress().revives, 1);
  EXPECT_EQ(bot.progress().retries, 1);
  EXPECT_EQ(Data::world(), 0) << "a retry plays the same world";
}

// Dying over and over moves the game on (each fail screen is new) but gets nowhere: after the
// bound of tries at one world the bot stops, saying so, long before the no-progress clock.
TEST_F(AutoplayTest, EndlessDeathsAtOneWorldCountAsStuck) {
  AutoplayDef def;
  def.maxTries = 3;
  def.maxFrames = 240 * 60;
  Autoplay bot(input, def, say);
  float playingSince = 0.f;
  while (!bot.done()) StepKilling(bot, playingSince, true);
  EXPECT_EQ(bot.exitCode(), 1);
  EXPECT_EQ(bot.progress().fails, 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("stuck: world 0 not won in 3 tries (1 revived, 1 retried), "))
      << lines[0];
}

// What keeps the stuck detector quiet: a new screen or world, a new highest level in the
// attempt (from the upgrade screen on), an enemy eaten. Not a level that goes up and down,
// money, enemies coming and going.
TEST(Headway, CountsOnlyRealProgress) {
  const int a = 0, b = 0, c = 0;
  struct Step {
    const char* what;
    SeenScreen screen;
    int level;
    std::vector<const void*> enemies;
    bool progress;
    int world = 0, money = 0;
  };
  const Step steps[] = {
      {"the first look", SeenScreen::Upgrade, 1, {}, true},
      {"money on the same screen", SeenScreen::Upgrade, 1, {}, false, 0, 50},
      {"hatched", SeenScreen::Playing, 50, {}, true},
      {"grown", SeenScreen::Playing, 60, {}, true},
      {"shrunk", SeenScreen::Playing, 55, {}, false},
      {"back up to the best", SeenScreen::Playing, 60, {}, false},
      {"enemies come", SeenScreen::Playing, 60, {&a, &b}, false},
      {"one leaves", SeenScreen::Playing, 60, {&b}, false},
      {"shrunk again, another comes", SeenScreen::Playing, 40, {&b, &c}, false},
      {"one eaten, below the best", SeenScreen::Playing, 45, {&c}, true},
      {"past the best", SeenScreen::Playing, 61, {&c}, true},
      {"money in play", SeenScreen::Playing, 61, {&c}, false, 0, 900},
      {"retried: the upgrade screen", SeenScreen::Upgrade, 1, {}, true},
      {"hatched again", SeenScreen::Playing, 30, {}, true},
      {"a new best of this attempt", SeenScreen::Playing, 40, {}, true},
      {"the next world", SeenScreen::Playing, 40, {}, true, 1},
  };
  Headway headway;
  float now = 0.f;
  for (const Step& step : steps) {
    Sight seen;
    seen.screen = step.screen;
    seen.world = step.world;
    seen.money = step.money;
    seen.hasPlayer = seen.playerAlive = true;
    seen.playerLevel = step.level;
    for (const void* id : step.enemies) seen.enemies.push_back({.id = id, .level = 500});
    now += 1.f;
    EXPECT_EQ(headway.Note(seen, now), step.progress) << step.what;
    EXPECT_EQ(headway.progressAt() == now, step.progress) << step.what;
  }
}

// Nothing to play (no game in the scene): the bot says it is stuck, and where.
TEST(Autoplay, SaysWhereItIsStuck) {
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  std::vector<std::string> lines;
  AutoplayDef def;
  def.stuckAfter = 2.f;
  def.maxFrames = 600;
  Autoplay bot(input, def, [&](std::string_view line) { lines.emplace_back(line); });
  while (!bot.done()) {
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
  }
  EXPECT_EQ(bot.exitCode(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("stuck: no progress for 2 s, on the waiting screen, world 0"),
            std::string::npos)
      << lines[0];
  EXPECT_LT(bot.progress().frames, 600) << "stopped by the budget, not by the detector";
}

}  // namespace
}  // namespace hatch
