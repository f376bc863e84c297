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

// The bot on the shipped game: it must get through the upgrade screen, hatch and eat its way
// up to the boss (or be eaten trying) within a few minutes of play, pressing and steering by
// the pointer alone.
class AutoplayTest : public testing::ShippedScene {
 protected:
  // One world layout every run: the world is laid out on the first frame, after this.
  AutoplayTest() { Device::Defaults().random.SetSeed(kSeed); }
  bool OnThePlayground() const override { return false; }

  // Until the bot stops, taps in the boss fight or dies.
  void PlayToTheBoss(Autoplay& bot) {
    while (!bot.done() && bot.progress().bossTaps == 0 && bot.progress().fails == 0) {
      input.BeginFrame();
      bot.Act();
      rt.Step();
      bot.Watch();
    }
  }

  std::vector<std::string> lines;
  Autoplay::Say say = [this](std::string_view line) { lines.emplace_back(line); };
};

TEST_F(AutoplayTest, HatchesAndEatsItsWayUp) {
  AutoplayDef def;
  def.maxFrames = 180 * 60;
  Autoplay bot(input, def, say);
  PlayToTheBoss(bot);
  const AutoplayProgress& done = bot.progress();
  EXPECT_TRUE(done.hatched) << "the play button was never pressed";
  EXPECT_GE(done.bestLevel, done.hatchLevel + 20) << "it hardly ate anything";
  for (const std::string& line : lines) ADD_FAILURE() << line;  // stuck, or out of frames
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

// Until the real end-of-world screens arrive, the test stands in for them: ten taps into the
// boss fight it closes the fight and shows the win screen with a Next button that loads the
// next world. The bot must press Next where it shows and count the world as won.
TEST_F(AutoplayTest, PressesNextOnTheWinScreenAndCountsTheWorld) {
  Game& game = *Game::active();
  GameObject& screen = *GameObject::Create("Win");
  screen.SetActive(false);  // wired before it wakes, as the scene's screens are
  Win& win = *screen.AddComponent<Win>();
  win.canvas = screen.AddComponent<Canvas>();
  win.raycaster = screen.AddComponent<GraphicRaycaster>();
  GameObject& next = *GameObject::Create("Next", &screen.transform());
  next.AddComponent<RectTransform>()->sizeDelta = Vec2(300.f, 120.f);
  next.AddComponent<Image>();
  win.next = next.AddComponent<Button>();
  win.next->onClick.AddListener([&] {
    win.Hide();
    game.Load(1);
  });
  screen.SetActive(true);
  game.win = &win;
  AutoplayDef def;
  def.maxFrames = 180 * 60;
  Autoplay bot(input, def, say);
  bool fought = false;
  while (!bot.done()) {
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
    if (!fought && bot.progress().bossTaps >= 10) {
      fought = true;
      game.bossFight->Hide();
      win.Show();
    }
  }
  EXPECT_EQ(bot.exitCode(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("world 0: win, 0 fails (0 revived, 0 retried), level "))
      << lines[0];
  EXPECT_NE(lines[0].find(fmt::format(", {} taps, ", bot.progress().bossTaps)), std::string::npos)
      << lines[0];
  EXPECT_GE(bot.progress().bossTaps, 10);
  EXPECT_EQ(Data::world(), 1);
}

// The same for a death: a stand-in fail screen whose revive button revives the player and
// whose decline button rebuilds the world. The bot revives the first death, retries the second
// and plays the rebuilt world.
TEST_F(AutoplayTest, RevivesTheFirstDeathAndRetriesTheSecond) {
  Game& game = *Game::active();
  GameObject& screen = *GameObject::Create("Fail");
  screen.SetActive(false);
  Fail& fail = *screen.AddComponent<Fail>();
  fail.canvas = screen.AddComponent<Canvas>();
  fail.raycaster = screen.AddComponent<GraphicRaycaster>();
  auto button = [&](const char* name, Vec2 at) -> Button& {
    GameObject& object = *GameObject::Create(name, &screen.transform());
    auto& rect = *object.AddComponent<RectTransform>();
    rect.sizeDelta = Vec2(300.f, 120.f);
    rect.anchoredPosition = at;
    object.AddComponent<Image>();
    return *object.AddComponent<Button>();
  };
  fail.revive = &button("Revive", Vec2(0.f, 200.f));
  Button& no = button("No", Vec2(0.f, -200.f));
  fail.no = &no.transform();
  fail.revive->onClick.AddListener([&] {
    fail.Hide();
    if (Player* player = Game::ActivePlayer()) player->Revive();
  });
  no.onClick.AddListener([&] {
    fail.Hide();
    game.Load(0);
  });
  screen.SetActive(true);
  game.fail = &fail;

  AutoplayDef def;
  def.maxFrames = 120 * 60;
  Autoplay bot(input, def, say);
  float playingSince = 0.f;
  while (bot.progress().retries == 0 || playingSince < 2.f) {
    ASSERT_FALSE(bot.done()) << (lines.empty() ? "" : lines.back());
    input.BeginFrame();
    bot.Act();
    rt.Step();
    bot.Watch();
    Player* player = Game::ActivePlayer();
    const bool playing = player && player->alive && player->enabled();
    playingSince = playing ? playingSince + Time::deltaTime() : 0.f;
    // Two seconds into each stretch of play before the retry, the player is eaten.
    if (bot.progress().retries == 0 && playingSince >= 2.f) player->Kill();
  }
  EXPECT_EQ(bot.progress().fails, 2);
  EXPECT_EQ(bot.progress().revives, 1);
  EXPECT_EQ(bot.progress().retries, 1);
  EXPECT_EQ(Data::world(), 0) << "a retry plays the same world";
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
  EXPECT_NE(lines[0].find("stuck: nothing changed for 2 s, on the waiting screen, world 0"),
            std::string::npos)
      << lines[0];
  EXPECT_LT(bot.progress().frames, 600) << "stopped by the budget, not by the detector";
}

}  // namespace
}  // namespace hatch
