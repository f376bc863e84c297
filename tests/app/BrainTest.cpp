#include "app/autoplay/Brain.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace hatch {
namespace {

using Kind = Intent::Kind;
using Pressed = Intent::Button;

// A brain fed screens by hand; every decision is half a second after the last, longer than the
// gap between presses, so each one may press.
struct Bot {
  Brain brain;
  float now = 0.f;
  Intent See(const Sight& seen) {
    now += 0.5f;
    return brain.Decide(seen, now);
  }
  // The first look at a screen only lifts the finger.
  Intent Enter(const Sight& seen) {
    EXPECT_EQ(See(seen).kind, Kind::Rest) << "a new screen's first frame presses nothing";
    return See(seen);
  }
};

Sight Screen(SeenScreen screen) {
  Sight seen;
  seen.screen = screen;
  seen.screenSize = Vec2(1080.f, 1920.f);
  return seen;
}

TEST(Brain, RevivesOnceAWorldThenRetries) {
  Bot bot;
  Sight fail = Screen(SeenScreen::Fail);
  fail.revive = Vec2(540.f, 900.f);
  fail.no = Vec2(540.f, 600.f);
  EXPECT_EQ(bot.Enter(fail).button, Pressed::Revive);
  EXPECT_EQ(bot.See(fail).button, Pressed::Revive) << "an ignored press is made again";
  bot.See(Screen(SeenScreen::Playing));  // the revive took
  EXPECT_EQ(bot.Enter(fail).button, Pressed::No) << "a second death in the world retries";
  bot.See(Screen(SeenScreen::Upgrade));  // the retry rebuilt the world
  EXPECT_EQ(bot.Enter(fail).button, Pressed::Revive) << "the retried world may revive again";
  Sight nextWorld = Screen(SeenScreen::Playing);
  nextWorld.world = 1;
  bot.See(fail);
  bot.See(Screen(SeenScreen::Playing));
  bot.See(nextWorld);
  EXPECT_EQ(bot.Enter(fail).button, Pressed::Revive) << "a new world may revive again";
}

TEST(Brain, DeclinesWhenReviveNeverTakes) {
  Bot bot;
  Sight fail = Screen(SeenScreen::Fail);
  fail.revive = Vec2(540.f, 900.f);
  fail.no = Vec2(540.f, 600.f);
  bot.Enter(fail);
  Intent last;
  for (int i = 0; i < 12; ++i) last = bot.See(fail);
  EXPECT_EQ(last.button, Pressed::No);
}

TEST(Brain, BuysTheCheapestAffordableTrackThenPlays) {
  Bot bot;
  Sight upgrade = Screen(SeenScreen::Upgrade);
  upgrade.money = 50;
  upgrade.play = Vec2(540.f, 200.f);
  upgrade.tracks = {
      {.type = UpgradeType::Level, .at = Vec2(200.f, 500.f), .value = 3, .cost = 30},
      {.type = UpgradeType::Damage, .at = Vec2(540.f, 500.f), .value = 2, .cost = 20},
      {.type = UpgradeType::Food, .at = Vec2(880.f, 500.f), .value = 9, .cost = 10, .maxed = true},
  };
  const Intent first = bot.Enter(upgrade);
  EXPECT_EQ(first.button, Pressed::Track);
  EXPECT_EQ(first.at, Vec2(540.f, 500.f)) << "damage: the cheapest not at its cap";
  upgrade.money = 30;
  upgrade.tracks[1] = {
      .type = UpgradeType::Damage, .at = Vec2(540.f, 500.f), .value = 3, .cost = 40};
  EXPECT_EQ(bot.See(upgrade).at, Vec2(200.f, 500.f)) << "level: the one still affordable";
  // Level's price never moves: after three presses it is left alone, and play comes.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(bot.See(upgrade).button, Pressed::Track);
  EXPECT_EQ(bot.See(upgrade).button, Pressed::Play);

  Sight hidden = Screen(SeenScreen::Upgrade);
  hidden.money = 50;
  hidden.tracks = upgrade.tracks;
  Bot fresh;
  EXPECT_EQ(fresh.Enter(hidden).kind, Kind::Rest) << "nothing is bought before play shows";
}

TEST(Brain, TakesNextOrMoreWhenNextStaysAway) {
  Bot bot;
  Sight win = Screen(SeenScreen::Win);
  win.more = Vec2(540.f, 700.f);
  EXPECT_EQ(bot.Enter(win).kind, Kind::Rest) << "Next may still come";
  Intent last;
  for (int i = 0; i < 8 && last.button != Pressed::More; ++i) last = bot.See(win);
  EXPECT_EQ(last.button, Pressed::More);
  win.next = Vec2(540.f, 400.f);
  bot.See(win);
  EXPECT_EQ(bot.See(win).button, Pressed::Next);
}

TEST(Brain, ClosesAPopupItHasNoPlanForAfterAMoment) {
  Bot bot;
  Sight popup = Screen(SeenScreen::Waiting);
  popup.dismiss = Vec2(900.f, 1700.f);
  EXPECT_EQ(bot.Enter(popup).kind, Kind::Rest);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(bot.See(popup).kind, Kind::Rest) << "looked at first";
  const Intent close = bot.See(popup);
  EXPECT_EQ(close.button, Pressed::Dismiss);
  EXPECT_EQ(close.at, Vec2(900.f, 1700.f));
}

TEST(Brain, TapsTheBossFightFast) {
  Bot bot;
  const Sight fight = Screen(SeenScreen::BossFight);
  bot.See(fight);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bot.brain.Decide(fight, bot.now).kind, Kind::Tap);
}

// Where the bot steers with the player at the origin: towards what it may eat, away from
// what may eat it, to the boss whatever its level.
TEST(Brain, SteersForPreyAndAwayFromDanger) {
  struct Case {
    const char* what;
    std::vector<SeenThing> enemies;
    std::vector<SeenThing> food;
    Vec2 want;
  };
  const int me = 10;
  const int ids[3] = {};  // what tells the things apart
  const Case cases[] = {
      {"weaker enemy ahead", {{.id = &ids[0], .position = {0, 0, 8}, .level = 5}}, {}, {0, 1}},
      {"stronger enemy ahead", {{.id = &ids[0], .position = {0, 0, 6}, .level = 50}}, {}, {0, -1}},
      {"the boss, stronger",
       {{.id = &ids[0], .position = {6, 0, 0}, .level = 50, .boss = true}},
       {},
       {1, 0}},
      {"food to the left", {}, {{.id = &ids[0], .position = {-5, 0, 0}}}, {-1, 0}},
      {"food by a stronger enemy, other food further",
       {{.id = &ids[0], .position = {10, 0, 10}, .level = 50}},
       {{.id = &ids[1], .position = {4, 0, 0}}, {.id = &ids[2], .position = {0, 0, -9}}},
       {0, -1}},
  };
  for (const Case& c : cases) {
    Bot bot;
    Sight play = Screen(SeenScreen::Playing);
    play.hasPlayer = play.playerAlive = true;
    play.playerLevel = me;
    play.enemies = c.enemies;
    play.food = c.food;
    bot.See(play);
    const Intent steer = bot.See(play);
    ASSERT_EQ(steer.kind, Kind::Steer) << c.what;
    EXPECT_GT(glm::dot(steer.direction, c.want), 0.9f)
        << c.what << ": went " << steer.direction.x << ", " << steer.direction.y;
  }
}

}  // namespace
}  // namespace hatch
