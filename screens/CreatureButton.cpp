/*
 * Drives one collection slot from flags kept in Data and stages kept by its creature. Taps change
 * that stored state and UpdateState redraws from it, so the look can be rebuilt at any time.
 * Select and SelectStage report through onSelect, where the Creatures screen clears the other
 * slots and refreshes them. Unlock only takes the payment and hands the slot to the new-creature
 * panel.
 */
#include "screens/CreatureButton.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "core/Localization.h"
#include "creatures/Creature.h"
#include "hud/Info.h"
#include "platform/math/Numbers.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "screens/BonusBadges.h"
#include "screens/Currency.h"
#include "screens/NewCreature.h"
#include "screens/Upgrade.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(CreatureButton, [](auto& f) {
  f("button", &CreatureButton::button)("icon", &CreatureButton::icon)(
      "back", &CreatureButton::back)("select", &CreatureButton::select)(
      "buy", &CreatureButton::buy)("bonusType", &CreatureButton::bonusType)(
      "bonus", &CreatureButton::bonus)("levelIcon", &CreatureButton::levelIcon)(
      "levelLabel", &CreatureButton::levelLabel)("damageIcon", &CreatureButton::damageIcon)(
      "damageLabel", &CreatureButton::damageLabel)("foodIcon", &CreatureButton::foodIcon)(
      "foodLabel", &CreatureButton::foodLabel)("icons", &CreatureButton::icons, AssetName::Sprite)(
      "stage", &CreatureButton::stage)("stagePoints", &CreatureButton::stagePoints)(
      "stages", &CreatureButton::stages)("lockedStage", &CreatureButton::lockedStage)(
      "unlockedStage", &CreatureButton::unlockedStage)(
      "selectedStage", &CreatureButton::selectedStage)("cost", &CreatureButton::cost)(
      "unlockWorld", &CreatureButton::unlockWorld)("worldLabel", &CreatureButton::worldLabel)(
      "buyLabel", &CreatureButton::buyLabel)("creature", &CreatureButton::creature)(
      "type", &CreatureButton::type);
})

namespace {

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr float kBuyGuard = 2.f;  // seconds the buy button ignores taps after a purchase
constexpr float kFadeTime = 0.25f;

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

void Show(const Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// Kills a running fade first, since it would go on overwriting the new colour. A colour that
// already matches is set directly, without a tween.
void Paint(Graphic* g, const Color& color, bool animate) {
  if (!g) return;
  Tweens::Kill(g);
  if (animate && !(g->color == color))
    Tweens::Color(*g, color, kFadeTime).SetUpdate(true);
  else
    g->color = color;
}

// Back to full size before punching, so quick repeated taps do not start from a half-finished
// punch and leave the hint at the wrong size.
void Punch(Transform& t) {
  Tweens::Kill(&t);
  t.SetLocalScale(Vec3(1.f));
  Tweens::PunchScale(t, Vec3(0.25f), 0.25f, {.vibrato = 1, .elasticity = 1.f}).SetUpdate(true);
}

}  // namespace

void CreatureButton::Awake() {
  if (worldLabel) {
    // Only the first '#' is replaced: "World #" with unlockWorld 3 becomes "World 3". A
    // translation without '#' is shown as it is.
    std::string text = L10n::T("World #");
    if (const size_t hash = text.find('#'); hash != std::string::npos)
      text.replace(hash, 1, fmt::format("{0}", unlockWorld));
    worldLabel->text = std::move(text);
  }
  if (buyLabel) {
    const Currency* wallet = gems();
    buyLabel->text = fmt::format("{0}{1}", wallet ? wallet->icon : std::string(), cost);
  }
  // Stage 0 comes before any evolution, so a creature with 3 entries in evolvesCount has stages 0
  // to 3 and the slider ends at 3.
  if (stage && creature) stage->maxValue = static_cast<float>(creature->evolvesCount.size());
  if (Button* tap = gameObject().GetComponent<Button>())
    tap->onClick.AddListener([this] { Select(); }, this);
  if (buy)
    if (Button* press = buy->gameObject().GetComponent<Button>())
      press->onClick.AddListener([this] { Unlock(); }, this);
  if (stage) stage->onValueChanged.AddListener([this](float) { SelectStage(); }, this);
}

// ---- stored state -----------------------------------------------------------------

bool CreatureButton::isUnlocked() const {
  // A slot with nothing stored counts as locked.
  return Data::Get(keys::CreatureUnlocked(gameObject().name), false);
}

void CreatureButton::SetUnlocked(bool value) {
  Data::Set(keys::CreatureUnlocked(gameObject().name), value);
}

bool CreatureButton::isSelected() const {
  return Data::Get(keys::CreatureSelected(gameObject().name), false);
}

void CreatureButton::SetSelected(bool value) {
  Data::Set(keys::CreatureSelected(gameObject().name), value);
}

int CreatureButton::index() const {
  const Game* game = Game::active();
  if (!game || !creature) return -1;
  const auto& list = game->creatureTemplates;
  const auto it = std::find(list.begin(), list.end(), creature);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// For unlockWorld 5 this gives 0 up to world 2, about 0.33 at world 3, 0.67 at world 4 and 1 from
// world 5 on. isNext is therefore true at worlds 2, 3 and 4. The cast comes before the division,
// which would otherwise drop the thirds.
float CreatureButton::Progress(int world) const {
  const float q = static_cast<float>(unlockWorld - world) / 3.f;
  return 1.f - std::clamp(q, 0.f, 1.f);
}

float CreatureButton::progress() const {
  return Progress(Data::world());
}

float CreatureButton::progressNext() const {
  return Progress(Data::world() + 1);
}

bool CreatureButton::isMaxStage() const {
  return creature && creature->stageMax() == static_cast<int>(creature->evolvesCount.size());
}

std::string CreatureButton::iconStart() const {
  if (icons.empty()) return {};
  const int s = creature ? creature->stage() : 0;
  // Clamped, so a creature with more stages than pictures keeps showing the last one.
  return icons[static_cast<size_t>(std::clamp(s, 0, static_cast<int>(icons.size()) - 1))];
}

Currency* CreatureButton::gems() {
  const Game* game = Game::active();
  return game && game->info ? game->info->gems.get() : nullptr;
}

// ---- look -------------------------------------------------------------------------

void CreatureButton::UpdateState(bool animate) {
  const bool open = isUnlocked();
  const bool legendary = type == CreatureType::Legendary;
  const bool ahead = Data::world() < unlockWorld;
  // A locked slot shows either the buy button or the world hint, never both; an unlocked slot
  // shows neither. Legendary skips the world test and goes straight to the buy button.
  Show(buy.get(), !open && (legendary || !ahead));
  Show(worldLabel.get(), !open && !legendary && ahead);
  Paint(icon.get(), open ? kWhite : kBlack, animate);
  Paint(back.get(), open ? unlocked : locked, animate);
  if (open && icon)
    if (std::string picture = iconStart(); !picture.empty()) icon->sprite = std::move(picture);

  Show(select.get(), isSelected());

  BonusBadges{levelIcon.get(),   levelLabel.get(), damageIcon.get(),
              damageLabel.get(), foodIcon.get(),   foodLabel.get()}
      .Show(bonusType, bonus, bonus > 0);

  const int current = creature ? creature->stage() : 0;
  const int reached = creature ? creature->stageMax() : 0;
  if (stage) {
    Show(stage.get(), isSelected());
    // Set without notifying, because onValueChanged leads to SelectStage, which would treat this
    // redraw as a player's move.
    stage->SetValueWithoutNotify(static_cast<float>(current));
  }
  Show(stagePoints.get(), open);
  for (size_t i = 0; i < stages.size(); ++i) {
    if (!stages[i]) continue;
    const int s = static_cast<int>(i);
    // The current stage is tested first, so it wins over the other two colours. With current 1 and
    // reached 2, dots 0 and 2 are unlocked, dot 1 is selected and dot 3 is locked.
    stages[i]->color = s == current ? selectedStage : s > reached ? lockedStage : unlockedStage;
  }
}

// ---- taps -------------------------------------------------------------------------

void CreatureButton::Select() {
  if (isSelected()) return;
  if (!isUnlocked()) {
    // Punches whichever hint UpdateState shows for this lock: the world label while the world is
    // ahead, otherwise the buy button.
    if (Data::world() < unlockWorld && type != CreatureType::Legendary) {
      if (worldLabel) Punch(worldLabel->transform());
    } else if (buy) {
      Punch(*buy);
    }
    return;
  }
  Click();
  if (const int i = index(); i >= 0) Data::SetCreature(i);
  // Sets this slot's flag only; Creatures::OnSelect, called through onSelect, clears the flag on
  // the others.
  SetSelected(true);
  onSelect.Invoke(this);
}

void CreatureButton::SelectStage() {
  // Slider events count only for the selected slot while its slider is visible.
  if (!isSelected() || !stage || !stage->gameObject().activeInHierarchy() || !creature) return;
  int v = RoundHalfEven(stage->value());
  // Dragging past the furthest stage reached snaps the handle back: with 2 reached, a drag to 4
  // becomes 2. If 2 was already current, the next check ends the call with no click and no event.
  if (const int reached = creature->stageMax(); v > reached) {
    v = reached;
    stage->SetValueWithoutNotify(static_cast<float>(v));
  }
  if (v == creature->stage()) return;
  Click();
  creature->SetStage(v);
  onSelect.Invoke(this);
}

void CreatureButton::Unlock() {
  // The enabled flag is the guard against a second tap paying twice, so it is tested before the
  // wallet and cleared before the gems are taken.
  if (!enabled()) return;
  Currency* wallet = gems();
  if (!wallet || !wallet->Check(cost)) return;
  Click();
  SetEnabled(false);
  Tweens::DelayedCall(
      kBuyGuard, [this] { SetEnabled(true); }, true)
      .SetLink(this);
  Analytics::Event("Gems", "Creature:" + (creature ? creature->id : std::string()),
                   static_cast<float>(-cost));
  wallet->Add(-cost);
  // The unlocked flag is not written in this method. The true passed here marks the purchase path;
  // Creatures::ShowNext passes false for a creature that is merely next.
  if (NewCreature* panel = NewCreature::active()) panel->Show(this, true);
}

void CreatureButton::UseBonus() {
  // Adds to what the track already has, so 3 with a bonus of 2 is stored as 5. Nothing here
  // remembers an earlier call: the caller must make it once per unlock.
  if (UpgradeButton* track = Upgrade::Active(bonusType))
    Data::Set(keys::UpgradeBonus(track->gameObject().name), track->bonus() + bonus);
  // All three tracks are redrawn, not just the one that gained.
  for (UpgradeType t : {UpgradeType::Level, UpgradeType::Damage, UpgradeType::Food})
    if (UpgradeButton* track = Upgrade::Active(t)) track->UpdateState();
}

}  // namespace hatch
