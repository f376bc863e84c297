/*
 * Turns the live scene into one snapshot of what is up and where a finger could press. Look starts
 * from an empty Sight and fills it in steps: world index and screen size, the running game's
 * state, an advertisement, and last a way out of a popup. The order matters, because the popup
 * search depends on the screen and the play button found before it. Button positions all come from
 * PressPoint, which asks the event system what a tap would hit, so an empty position can mean
 * absent, disabled or covered. No state is kept here between looks.
 */
#include "app/autoplay/Sight.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiLayout.h"
#include "screens/BossFight.h"
#include "screens/CreatureButton.h"
#include "screens/Currency.h"
#include "screens/Fail.h"
#include "screens/NewCreature.h"
#include "screens/RateUs.h"
#include "screens/Tutorial.h"
#include "screens/Upgrade.h"
#include "screens/Win.h"
#include "world/Insect.h"
#include "world/Item.h"
#include "world/Swamp.h"
#include "world/World.h"

namespace hatch {
namespace {

// What a creature walks to for levels: food, breakable food holders, treasures and boosts;
// never traps (they bite back) or plain obstacles and decorations (nothing inside).
constexpr ItemType kEdible = ItemType::Food | ItemType::FoodObstacle | ItemType::FoodBigObstacle |
                             ItemType::Treasure | ItemType::GemTreasure | ItemType::BoostLevelUp |
                             ItemType::BoostMagnet;

// The button on a transform's object or under it (authored either way).
const Button* ButtonOf(const Transform* transform) {
  // Null passes straight through, since PressPoint takes a null button as nothing to press.
  if (!transform) return nullptr;
  if (const Button* own = transform->GetComponent<Button>()) return own;
  return transform->GetComponentInChildren<Button>();
}

bool Shown(const Canvas* canvas) {
  return canvas && canvas->isActiveAndEnabled();
}

// A track whose button can't be pressed is still listed, with `at` empty, so its value and cost
// stay readable. Reaching the limit counts as maxed: value 10 with maxValue 10 gives true.
void SeeTracks(const Upgrade& upgrade, Sight& seen) {
  for (const UpgradeButton* track :
       {upgrade.level.get(), upgrade.damage.get(), upgrade.food.get()}) {
    if (!track) continue;
    seen.tracks.push_back({.type = track->type,
                           .at = PressPoint(ButtonOf(&track->transform())),
                           .value = track->value(),
                           .cost = track->cost(),
                           .maxed = track->value() >= track->maxValue});
  }
}

// Without a player nothing is recorded, enemies included; without a world the player's own fields
// are still filled. A player that has no level object reads as level 0.
void SeeCreatures(const Game& game, Sight& seen) {
  const Player* player = game.player.get();
  if (!player) return;
  seen.hasPlayer = true;
  seen.playerAlive = player->alive;
  seen.playerLevel = player->level ? player->level->value() : 0;
  seen.playerPosition = player->transform().position();
  const World* world = game.world.get();
  if (!world) return;
  for (const Ref<Enemy>& enemy : world->enemies) {
    // The level object is required here because its value is read just below; an enemy lacking one
    // is left out rather than reported as level 0.
    if (!enemy || !enemy->alive || !enemy->gameObject().activeInHierarchy() || !enemy->level)
      continue;
    // The address serves as the id. It is good for comparing one look with the next, but does not
    // show that the enemy still exists later.
    seen.enemies.push_back({.id = enemy.get(),
                            .position = enemy->transform().position(),
                            .level = enemy->level->value(),
                            .boss = enemy->isBoss});
  }
}

void SeeFood(Sight& seen) {
  for (const Item* item : FindObjectsOfType<Item>()) {
    // One shared bit with kEdible is enough to pass the type test. Damage and swamps are tested
    // separately, so an item typed Food with damage 1 is still left out.
    if (!item->alive() || (item->type & kEdible) == ItemType::None || item->damage > 0 ||
        dynamic_cast<const Swamp*>(item))
      continue;
    seen.food.push_back({.id = item,
                         .position = item->transform().position(),
                         .treasure = (item->type & (ItemType::Treasure | ItemType::GemTreasure)) !=
                                     ItemType::None});
  }
  // Insects are searched for apart from items and take their position from their own transform.
  // One already being collected is skipped, so the bot doesn't chase food that is on its way in.
  for (const Insect* insect : FindObjectsOfType<Insect>()) {
    if (!insect->food || insect->food->isCollecting) continue;
    seen.food.push_back({.id = insect, .position = insect->transform().position()});
  }
  // An enabled collider is what marks the tutorial's marker as waiting; with it off, `marker`
  // stays empty.
  if (const Tutorial* tutorial = FindObjectOfType<Tutorial>();
      tutorial && tutorial->coll && tutorial->coll->enabled())
    seen.marker = tutorial->transform().position();
}

// A declining or closing button by its name, whatever the case: "No", "close", "LaterButton".
bool Declines(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // "no" must be the whole name, since as a prefix it would also match names such as "Normal" or
  // "Notice". "NoButton" gets through by its own entry in the list below.
  if (lower == "no") return true;
  for (std::string_view start : {"close", "later", "skip", "decline", "cancel", "nobutton"})
    if (lower.starts_with(start)) return true;
  return false;
}

// Topmost canvas first, the first declining button a tap would reach.
std::optional<Vec2> SeeDismiss(const std::vector<Canvas*>& canvases) {
  // The canvases come bottom first, so walking backwards meets the topmost popup before what lies
  // under it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->GetComponent<GraphicRaycaster>()) continue;
    for (const Button* button : (*it)->gameObject().GetComponentsInChildren<Button>())
      if (Declines(button->gameObject().name))
        if (const std::optional<Vec2> at = PressPoint(button)) return at;
  }
  return {};
}

void SeeNewCreature(const NewCreature& panel, Sight& seen) {
  // The price stays 0 when the panel has no creature slot, so 0 here does not prove that the offer
  // is free.
  seen.buy = PressPoint(panel.buy.get());
  seen.no = PressPoint(panel.no.get());
  if (const CreatureButton* slot = panel.creature()) seen.price = slot->cost;
}

// The desktop's full-screen advertisement, as drawn: up while its canvas is.
void SeeAd(Sight& seen) {
  // Looked for only while the network has one up: a scene-wide search every frame is dear.
  const SimulatedAdNetwork* network = SimulatedAdView::network();
  if (!network || !network->showing()) return;
  for (const SimulatedAdView* view : FindObjectsOfType<SimulatedAdView>()) {
    if (!Shown(view->canvas.get())) continue;
    // Set before the close button is looked for: an advertisement that can't be closed yet reads
    // as adUp with closeAd empty.
    seen.adUp = true;
    seen.closeAd = PressPoint(view->close.get());
    return;
  }
}

SeenScreen WhichScreen(const Game& game) {
  // Topmost first: the fight and the end screens cover play.
  if (game.bossFight && game.bossFight->shown()) return SeenScreen::BossFight;
  if (game.win && game.win->shown()) return SeenScreen::Win;
  if (game.fail && game.fail->shown()) return SeenScreen::Fail;
  if (const NewCreature* panel = NewCreature::active(); panel && Shown(panel->canvas.get()))
    return SeenScreen::NewCreature;
  // Tested before play because the player may be alive and enabled beneath the upgrade canvas; the
  // other order would then report Playing.
  if (game.upgrade && Shown(game.upgrade->canvas.get())) return SeenScreen::Upgrade;
  const Player* player = game.player.get();
  if (player && player->alive && player->enabled()) return SeenScreen::Playing;
  return SeenScreen::Waiting;
}

// The screens the game holds, their buttons, the wallet and the creatures.
void SeeGame(const Game& game, const SightDef& def, Sight& seen) {
  if (game.info && game.info->money) seen.money = game.info->money->value();
  if (game.info && game.info->gems) seen.gems = game.info->gems->value();
  // Must come before the switch. The cases dereference the screen objects without checking them,
  // relying on WhichScreen having found the matching one non-null.
  seen.screen = WhichScreen(game);
  switch (seen.screen) {
    case SeenScreen::Upgrade:
      seen.play = PressPoint(game.upgrade->play.get());
      SeeTracks(*game.upgrade, seen);
      break;
    case SeenScreen::Win:
      seen.next = PressPoint(game.win->next.get());
      seen.more = PressPoint(game.win->more.get());
      if (game.win->select) seen.needle = game.win->select->localPosition().x;
      break;
    case SeenScreen::Fail:
      seen.revive = PressPoint(game.fail->revive.get());
      seen.no = PressPoint(ButtonOf(game.fail->no.get()));
      break;
    case SeenScreen::NewCreature:
      SeeNewCreature(*NewCreature::active(), seen);
      break;
    default:
      break;
  }
  // Outside the switch because the prompt can lie over whichever screen was reported.
  if (game.rate && game.rate->shown()) seen.rating = PressPoint(game.rate->later.get());
  SeeCreatures(game, seen);
  if (def.withFood && seen.screen == SeenScreen::Playing) SeeFood(seen);
}

}  // namespace

const char* Name(SeenScreen screen) {
  switch (screen) {
    case SeenScreen::BossFight:
      return "boss fight";
    case SeenScreen::Win:
      return "win";
    case SeenScreen::Fail:
      return "fail";
    case SeenScreen::NewCreature:
      return "new creature";
    case SeenScreen::Upgrade:
      return "upgrade";
    case SeenScreen::Playing:
      return "play";
    case SeenScreen::Waiting:
      return "waiting";
  }
  // Reached just for a value outside the enumeration. With no default case, a compiler can warn
  // when a new screen lacks a name.
  return "?";
}

// Tries the button's graphics in turn and returns the first centre where a raycast leads back to
// this button. A null or non-interactable button, or no current event system, gives an empty
// result.
std::optional<Vec2> PressPoint(const Button* button) {
  if (!button || !button->IsInteractable()) return {};
  EventSystem* events = EventSystem::current();
  if (!events) return {};
  // A finger goes for the middle of what takes the press: the button itself, or a part of
  // it (a card that takes presses only on its price tag).
  for (const Graphic* part : button->gameObject().GetComponentsInChildren<Graphic>()) {
    if (!part->raycastTarget || !part->isActiveAndEnabled()) continue;
    const std::optional<UiRect> rect = UiLayout::ScreenRect(part->transform(), Screen::size());
    // Drops parts under one pixel wide or high, such as a graphic collapsed to nothing, as there
    // is no area to aim at.
    if (!rect || rect->size().x < 1.f || rect->size().y < 1.f) continue;
    const Vec2 centre = rect->center();
    const Graphic* hit = events->Raycast(centre);
    // Comparing the owning Selectable rather than the graphic lets a label drawn over the button's
    // background count as a hit, while a panel of another popup covering that point does not.
    if (hit && hit->GetComponentInParent<Selectable>() == button) return centre;
  }
  return {};
}

Sight Sight::Look(const SightDef& def) {
  Sight seen;
  seen.world = Data::world();
  seen.screenSize = Screen::size();
  // With no active game the screen stays Waiting, so the advertisement and the popup search below
  // still run.
  if (const Game* game = Game::active()) SeeGame(*game, def, seen);
  SeeAd(seen);
  // A popup over the upgrade screen (the daily bonus) hides its play button.
  if (seen.screen == SeenScreen::Waiting || (seen.screen == SeenScreen::Upgrade && !seen.play)) {
    // An upgrade screen with a reachable play button skips this search, and so do play, the fight
    // and the end screens.
    std::vector<Canvas*> canvases;
    Canvas::InDrawOrder(Scene::Current(), canvases);
    seen.dismiss = SeeDismiss(canvases);
  }
  return seen;
}

std::string CanvasesUp() {
  std::vector<Canvas*> canvases;
  Canvas::InDrawOrder(Scene::Current(), canvases);
  std::string names;
  for (const Canvas* canvas : canvases) {
    // The separator goes in before every name but the first, so two canvases A and B read "A, B".
    if (!names.empty()) names += ", ";
    names += canvas->gameObject().name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace hatch
