#pragma once
// `Sight`: the game as the bot's player sees it in one frame: which screen is up, a full-screen
// advertisement over it and its close button once there is one, the buttons a finger could
// press there (their centres on the screen, only when a tap there would reach
// them), the wallet, and in play the player's creature, the enemies in play and the food
// standing about, with their levels and positions.
//
//   Sight seen = Sight::Look({.withFood = planning});
//   if (seen.play) hand.Press(*seen.play);
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "screens/UpgradeType.h"

namespace hatch {

class Button;

// The screens the bot tells apart, topmost first; Waiting is everything else (the egg
// hatching, a pause, a popup it has no button for).
enum class SeenScreen { BossFight, Win, Fail, NewCreature, Upgrade, Playing, Waiting };
const char* Name(SeenScreen screen);

struct SeenTrack {
  UpgradeType type = UpgradeType::Level;
  std::optional<Vec2> at;  // where to press, when a tap would reach the track's button
  int value = 0;
  int cost = 0;
  bool maxed = false;
};

// A creature or a piece of food: `id` tells the same one apart from frame to frame.
struct SeenThing {
  const void* id = nullptr;
  Vec3 position{0.f};
  int level = 0;
  bool boss = false;
  bool treasure = false;  // a chest: coins inside
};

struct SightDef {
  bool withFood = false;  // scanning the items about costs: only when the bot re-plans
};

struct Sight {
  SeenScreen screen = SeenScreen::Waiting;
  int world = 0;  // the stored world index
  Vec2 screenSize{0.f};
  int money = 0;
  int gems = 0;
  int price = 0;  // of the creature the new-creature panel offers
  // The buttons of the screen that is up.
  std::optional<Vec2> play, next, more, revive, no;
  std::optional<Vec2> buy;      // the new-creature panel's offer (its decline is `no`)
  std::optional<float> needle;  // the win screen's needle, −200..200 over its strip
  // While waiting, or while a popup covers the upgrade screen's play: a button that closes or
  // declines whatever popup is up (one named No, Close, Later, Skip, Decline or Cancel), the way
  // out of a screen the bot has no plan for.
  std::optional<Vec2> dismiss;
  // Over any screen: the rating prompt's Later, while the prompt is up.
  std::optional<Vec2> rating;
  // In play, when asked for with the food: the tutorial's marker waiting for the player.
  std::optional<Vec3> marker;
  // A full-screen advertisement covers everything (the screen below stays as it was), and
  // where its close button is once it shows.
  bool adUp = false;
  std::optional<Vec2> closeAd;
  std::vector<SeenTrack> tracks;
  // The player's creature; `hasPlayer` false while there is none.
  bool hasPlayer = false;
  bool playerAlive = false;
  int playerLevel = 0;
  Vec3 playerPosition{0.f};
  std::vector<SeenThing> enemies;  // living and in play
  std::vector<SeenThing> food;     // edible and standing, when asked for

  static Sight Look(const SightDef& def);
};

// The names of the enabled canvases, bottom first: what is up on the screen, for reports.
std::string CanvasesUp();

// The centre of the button on the screen (pixels, origin bottom-left) when it takes presses
// and a tap there would land on it, not on something drawn over it.
std::optional<Vec2> PressPoint(const Button* button);

}  // namespace hatch
