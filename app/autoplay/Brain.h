#pragma once
// `Brain`: what the bot does next, from what it sees. On the upgrade screen it buys the
// cheapest track it can afford (one the game refused to sell is left alone until the screen
// comes back), then presses play; in play it steers for the nearest thing it may eat (food,
// or an enemy whose level is not above its own: the boss always) and away from the enemies
// that could eat it, until it has grown no higher for `riskAfter` seconds: then it stops
// running and goes for food wherever it lies. It gives a target up only when it has come no
// nearer to it for `chaseFor` seconds. In the boss fight it taps as fast as a finger goes (a
// strike lands only when the last one has); on the win screen it stops the needle with More
// on the ×4 and takes Next when More did not move on; on the fail screen it revives once an
// attempt and retries after that. Between presses it waits a little, as a person would, and a press
// a screen ignored (it was still popping in) is simply made again. A popup it has no plan for (a
// rating prompt) it closes or declines after a moment; the rating prompt, over whatever
// screen it opens on, it answers Later after a moment. A new creature on offer it buys when the
// gems suffice, else declines once the decline shows (told not to buy upgrades, it buys neither
// tracks nor creatures). While the tutorial shows a marker it walks
// into the marker before anything else, as a player following the guide. Steering that gets
// nowhere (a stone between it and its prey) turns square to the bearing for a moment, one side and
// then the other.
//
//   Intent intent = brain.Decide(Sight::Look({.withFood = brain.planning(now)}), now);
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/autoplay/Headway.h"
#include "app/autoplay/Sight.h"

namespace hatch {

struct Intent {
  enum class Kind { Rest, Press, Tap, Steer };
  // What a press is for.
  enum class Button { None, Track, Play, Next, More, Revive, No, Dismiss, Buy, CloseAd };
  Kind kind = Kind::Rest;
  Button button = Button::None;
  Vec2 at{0.f};         // Press and Tap: where, in screen pixels
  Vec2 direction{0.f};  // Steer: the bearing on the screen
};

struct BrainDef {
  float pressGap = 0.4f;     // s between presses of buttons
  float planEvery = 0.1f;    // s between steering plans
  float danger = 14.f;       // units: stronger enemies closer than this push the bot away
  float riskAfter = 75.f;    // s without a new highest level before threats are ignored
  float chaseFor = 6.f;      // s a target may stay no nearer before the bot gives up on it
  float nearer = 1.f;        // units a target must come nearer to count
  float tapGap = 0.08f;      // s between taps of the boss fight
  float giveUpFor = 20.f;    // s a given-up target is ignored
  float moreWithin = 65.f;   // needle offsets of the ×4
  float wanderTurn = 5.f;    // s between new bearings with nothing in sight
  float dismissAfter = 2.f;  // s a popup without a plan is looked at before it is closed
  float stuckAfter = 1.f;    // s of steering that moved less than `stuckMoved` units...
  float stuckMoved = 0.5f;
  float sidestep = 1.f;  // ...before walking this long square to the bearing
  // Buy upgrade tracks and new creatures (whose bonuses raise the tracks) as a player would;
  // off, it presses play at once and declines every creature: the game on its bare content.
  bool buyUpgrades = true;
};

class Brain {
 public:
  explicit Brain(BrainDef def = {}) : def_(def) {}

  // Whether the next Decide at `now` (unscaled seconds) re-plans steering, so wants food seen.
  bool planning(float now) const { return now >= nextPlan_; }
  Intent Decide(const Sight& seen, float now);
  const Headway& headway() const { return headway_; }
  // No new highest level for long: threats no longer steer it.
  bool daring(float now) const;

 private:
  Intent OnAd(const Sight& seen, float now);
  Intent OnUpgrade(const Sight& seen, float now);
  Intent OnWin(const Sight& seen, float now);
  Intent OnFail(const Sight& seen, float now);
  Intent OnNewCreature(const Sight& seen, float now);
  Intent AnswerRating(const Sight& seen, float now);
  Intent Steer(const Sight& seen, float now);
  Intent PressAt(Intent::Button button, Vec2 at, float now);
  // The close button of a popup that covers the upgrade screen.
  Intent ClosePopup(Vec2 at, float now);
  std::optional<Vec3> Target(const Sight& seen, float now);

  BrainDef def_;
  Headway headway_;
  std::optional<SeenScreen> last_;  // none before the first look
  float screenSince_ = 0.f;
  float nextPress_ = 0.f;
  float nextPlan_ = 0.f;
  int world_ = -1;
  bool revived_ = false;  // in this attempt at the world
  Intent::Button lastPress_ = Intent::Button::None;
  float nextTap_ = 0.f;
  bool moreTried_ = false;    // on this win screen
  bool ratingSeen_ = false;   // the rating prompt is up
  bool adCloseSeen_ = false;  // the advertisement up shows its close button
  // The upgrade screen: the track last pressed and its level then, the presses in a row that
  // did not move it, and the tracks given up on.
  std::optional<UpgradeType> bought_;
  int boughtValue_ = 0;
  int unsold_ = 0;
  std::vector<UpgradeType> refused_;
  // Steering: the target, its nearest yet and since when, the given-up ones and until when.
  const void* target_ = nullptr;
  float targetSince_ = 0.f;
  float targetNearest_ = 0.f;
  std::unordered_map<const void*, float> givenUp_;
  Vec2 heading_{0.f};
  float wanderUntil_ = 0.f;
  int wanders_ = 0;
  // Walking into a wall: where the bot stood when it last looked, and the way round.
  Vec3 stoodAt_{0.f};
  float stoodSince_ = 0.f;
  float sidestepUntil_ = 0.f;
  float sidestepSide_ = 1.f;
  Vec2 sidestepHeading_{0.f};
};

}  // namespace hatch
