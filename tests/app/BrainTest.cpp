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

// Told to buy nothing, it plays on the bare tracks and declines a creature it could afford.
TEST(Brain, BuysNothingWhenToldNotTo) {
  Bot bot{Brain({.buyUpgrades = false})};
  Sight upgrade = Screen(SeenScreen::Upgrade);
  upgrade.money = 500;
  upgrade.play = Vec2(540.f, 200.f);
  upgrade.tracks = {
      {.type = UpgradeType::Damage, .at = Vec2(540.f, 500.f), .value = 2, .cost = 20}};
  EXPECT_EQ(bot.Enter(upgrade).button, Pressed::Play);
  Sight offer = Screen(SeenScreen::NewCreature);
  offer.buy = Vec2(540.f, 900.f);
  offer.no = Vec2(540.f, 600.f);
  offer.gems = 500;
  offer.price = 60;
  const Intent declined = bot.Enter(offer);
  EXPECT_EQ(declined.button, Pressed::Dismiss);
  EXPECT_EQ(declined.at, Vec2(540.f, 600.f));
}

// More stops the needle: only on the ×4 (offsets under 65), once; Next when More did not move on.
TEST(Brain, StopsTheNeedleOnTheFourThenTakesNext) {
  Bot bot;
  Sight win = Screen(SeenScreen::Win);
  win.more = Vec2(540.f, 700.f);
  win.next = Vec2(540.f, 400.f);
  win.needle = 120.f;
  EXPECT_EQ(bot.Enter(win).kind, Kind::Rest);
  EXPECT_EQ(bot.See(win).kind, Kind::Rest) << "the needle is on the ×3";
  win.needle = -64.f;
  EXPECT_EQ(bot.See(win).button, Pressed::More);
  win.needle = 0.f;
  EXPECT_EQ(bot.See(win).button, Pressed::Next) << "More pressed once; it did not move on";
  Sight plain = Screen(SeenScreen::Win);
  plain.next = Vec2(540.f, 400.f);
  Bot other;
  EXPECT_EQ(other.Enter(plain).button, Pressed::Next) << "no More: the plain reward";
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

TEST(Brain, ClosesAnOfferCoveringTheUpgradeScreenThenPlays) {
  Bot bot;
  Sight covered = Screen(SeenScreen::Upgrade);
  covered.dismiss = Vec2(940.f, 1500.f);
  const Intent close = bot.Enter(covered);
  EXPECT_EQ(close.button, Pressed::Dismiss);
  EXPECT_EQ(close.at, Vec2(940.f, 1500.f));
  Sight open = Screen(SeenScreen::Upgrade);
  open.play = Vec2(540.f, 200.f);
  EXPECT_EQ(bot.See(open).button, Pressed::Play);
}

// The rating prompt opens over the upgrade screen, whose buttons it covers: Later after a look,
// then the screen's own buttons again.
TEST(Brain, AnswersTheRatingPromptLaterWhateverScreenItCovers) {
  Bot bot;
  Sight upgrade = Screen(SeenScreen::Upgrade);
  upgrade.play = Vec2(540.f, 200.f);
  Sight prompted = upgrade;
  prompted.play.reset();
  prompted.rating = Vec2(540.f, 700.f);
  EXPECT_EQ(bot.Enter(prompted).kind, Kind::Rest);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bot.See(prompted).kind, Kind::Rest) << "looked at first";
  const Intent later = bot.See(prompted);
  EXPECT_EQ(later.button, Pressed::Dismiss);
  EXPECT_EQ(later.at, Vec2(540.f, 700.f));
  EXPECT_EQ(bot.See(upgrade).kind, Kind::Rest) << "the prompt shrinking away";
  EXPECT_EQ(bot.See(upgrade).button, Pressed::Play);
}

TEST(Brain, WalksIntoTheTutorialsMarkerBeforeGoingForFood) {
  Bot bot;
  const int id = 0;
  Sight play = Screen(SeenScreen::Playing);
  play.hasPlayer = play.playerAlive = true;
  play.playerLevel = 10;
  play.food = {{.id = &id, .position = {-3, 0, 0}}};
  play.marker = Vec3(0.f, 0.f, 7.f);
  bot.See(play);
  const Intent steer = bot.See(play);
  ASSERT_EQ(steer.kind, Kind::Steer);
  EXPECT_GT(glm::dot(steer.direction, Vec2(0.f, 1.f)), 0.9f);
}

TEST(Brain, WatchesAnAdUntilItsCloseButtonThenClosesItAndCarriesOn) {
  Bot bot;
  Sight win = Screen(SeenScreen::Win);
  win.more = Vec2(540.f, 700.f);
  win.next = Vec2(540.f, 400.f);
  win.needle = 0.f;
  bot.Enter(win);  // More pressed: a rewarded ad comes up over the screen
  Sight ad = win;
  ad.adUp = true;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bot.See(ad).kind, Kind::Rest) << "counting down";
  ad.closeAd = Vec2(1000.f, 1800.f);
  EXPECT_EQ(bot.See(ad).kind, Kind::Rest) << "the close button is seen first";
  const Intent close = bot.See(ad);
  EXPECT_EQ(close.button, Pressed::CloseAd);
  EXPECT_EQ(close.at, Vec2(1000.f, 1800.f));
  EXPECT_EQ(bot.See(ad).button, Pressed::CloseAd) << "a close that did not take is made again";
  EXPECT_EQ(bot.See(win).button, Pressed::Next) << "the win screen goes on: More was tried";
}

// A strike lands at its midpoint, 0.05 s in; a tap before that cuts it short and it is lost.
// Fed a frame every 1/60 s for the fight's 2 s, the bot taps fast but never faster.
TEST(Brain, TapsTheBossFightAsFastAsStrikesLand) {
  Bot bot;
  const Sight fight = Screen(SeenScreen::BossFight);
  bot.See(fight);
  int taps = 0;
  float lastTap = -1.f;
  for (int frame = 0; frame < 120; ++frame) {
    bot.now += 1.f / 60.f;
    if (bot.brain.Decide(fight, bot.now).kind != Kind::Tap) continue;
    ++taps;
    if (lastTap >= 0.f) {
      EXPECT_GT(bot.now - lastTap, 0.05f) << "tap " << taps;
    }
    lastTap = bot.now;
  }
  EXPECT_GE(taps, 20) << "a finger taps ten times a second at least";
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
      {"a chest further than food",
       {},
       {{.id = &ids[1], .position = {4, 0, 0}},
        {.id = &ids[2], .position = {0, 0, -15}, .treasure = true}},
       {0, -1}},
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

// Fleeing a stronger enemy that guards the food: after long without growing the bot stops
// running and goes for the food.
TEST(Brain, DaresTheFoodAfterLongWithoutGrowing) {
  Bot bot;
  const int ids[2] = {};
  Sight play = Screen(SeenScreen::Playing);
  play.hasPlayer = play.playerAlive = true;
  play.playerLevel = 10;
  play.enemies = {{.id = &ids[0], .position = {0, 0, 8}, .level = 50}};
  play.food = {{.id = &ids[1], .position = {0, 0, 5}}};
  // It shuffles about, so it never walks round a wall.
  auto see = [&] {
    play.playerPosition.x = 0.6f - play.playerPosition.x;
    return bot.See(play);
  };
  see();
  EXPECT_LT(see().direction.y, -0.9f) << "away from the enemy at first";
  bot.now += BrainDef{}.riskAfter;
  EXPECT_GT(see().direction.y, 0.9f) << "for the food after long without growing";
  ++play.playerLevel;
  see();
  EXPECT_LT(see().direction.y, -0.9f) << "grown: careful again";
}

// A target the bot keeps closing on is not given up, however long the walk; one it comes no
// nearer to is, for the next best.
TEST(Brain, GivesUpATargetOnlyWhenItComesNoNearer) {
  Bot bot;
  const int ids[2] = {};
  Sight play = Screen(SeenScreen::Playing);
  play.hasPlayer = play.playerAlive = true;
  play.playerLevel = 10;
  play.food = {{.id = &ids[0], .position = {0, 0, 40}}, {.id = &ids[1], .position = {-45, 0, 0}}};
  bot.See(play);
  for (int i = 0; i < 30; ++i) {
    play.playerPosition.z += 1.2f;  // half a second, 1.2 nearer
    ASSERT_GT(bot.See(play).direction.y, 0.9f) << "still closing in, " << i;
  }
  bool other = false;  // standing still for 8 s
  for (int i = 0; i < 16; ++i) other = other || bot.See(play).direction.x < -0.9f;
  EXPECT_TRUE(other) << "no nearer for long: the other one";
}

}  // namespace
}  // namespace hatch
