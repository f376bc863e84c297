/*
 * Runs an offer from its daily check to the reward. Offer picks a slot and opens Show, which holds
 * it in creature_ and starts the endless tweens; Unlock asks for the advertisement, and Get grants
 * the creature, plays the reveal and ends in HidePanel and the bonus world. The enabled flag gates
 * the play and close buttons during these steps, while creature_ tells whether an offer is still
 * open, so a late reward can be dropped.
 */
#include "screens/DailyBonus.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "screens/BonusBadges.h"
#include "screens/Creatures.h"
#include "services/Ad.h"

namespace hatch {

HATCH_REGISTER(DailyBonus, [](auto& f) {
  f("icon", &DailyBonus::icon)("rays1", &DailyBonus::rays1)("rays2", &DailyBonus::rays2)(
      "play", &DailyBonus::play)("levelIcon", &DailyBonus::levelIcon)(
      "levelBonus", &DailyBonus::levelBonus)("damageIcon", &DailyBonus::damageIcon)(
      "damageBonus", &DailyBonus::damageBonus)("foodIcon", &DailyBonus::foodIcon)(
      "foodBonus", &DailyBonus::foodBonus);
})

namespace {

constexpr float kPop = 0.25f;
constexpr float kRayTurn = 6.f;
constexpr float kBreath = 1.5f;
constexpr float kBreathScale = 1.2f;
constexpr float kShake = 1.f;
constexpr float kLight = 0.25f;
constexpr float kLinger = 1.f;

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

Creatures* Collection() {
  const Game* game = Game::active();
  return game ? game->creatures.get() : nullptr;
}

}  // namespace

void DailyBonus::Awake() {
  Panel::Awake();
  if (play) play->onClick.AddListener([this] { Unlock(); }, this);
}

bool DailyBonus::Offer() {
  Creatures* collection = Collection();
  if (shown() || !collection) return false;
  // The day is stored further down, once a slot has been found and before the panel opens. Closing
  // the panel unwatched therefore uses up the day's offer, while a day with no locked slot stays
  // open for a later call.
  if (Data::Get(keys::DailyBonus, keys::kDailyBonusDefault) == Data::day()) return false;
  CreatureButton* slot = collection->GetLocked();
  if (!slot) return false;
  Data::Set(keys::DailyBonus, Data::day());
  // The opening may come later, so the slot is held by Ref; if it has gone by then, Show gets null
  // and does nothing.
  ShowAlone([this, waiting = Ref<CreatureButton>(slot)] { Show(waiting.get()); });
  return true;
}

void DailyBonus::Show(CreatureButton* slot) {
  if (!slot) return;
  SetEnabled(false);
  creature_ = slot;
  BonusBadges{levelIcon.get(),   levelBonus.get(), damageIcon.get(),
              damageBonus.get(), foodIcon.get(),   foodBonus.get()}
      .Show(slot->bonusType, slot->bonus, slot->bonus > 0);
  for (Transform* rays : {rays1.get(), rays2.get()}) {
    if (!rays) continue;
    Tweens::Kill(rays);
    rays->SetLocalRotation(kIdentity);
    Tweens::RotateLocalBy(*rays, Vec3(0.f, 0.f, 360.f), kRayTurn)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
  }
  if (icon) {
    Tweens::Kill(icon.get());
    Tweens::Kill(&icon->transform());
    if (std::string picture = slot->iconStart(); !picture.empty()) icon->sprite = picture;
    // The picture stays tinted black until Get fades the tint to white as the reveal.
    icon->color = Color(0.f, 0.f, 0.f, 1.f);
    icon->transform().SetLocalScale(Vec3(1.f));
    Tweens::Scale(icon->transform(), kBreathScale, kBreath)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
  }
  if (play) {
    // An earlier offer may have left the button shrunk to 0 by Unlock or Get.
    Tweens::Kill(&play->transform());
    play->transform().SetLocalScale(Vec3(1.f));
  }
  if (panel) panel->SetLocalPosition(Vec3(0.f));
  Pop([this] { SetEnabled(true); });
}

void DailyBonus::Unlock() {
  if (!enabled() || !creature_) return;
  Click();
  SetEnabled(false);
  if (play) {
    Tweens::Kill(&play->transform());
    Tweens::Scale(play->transform(), 0.f, kPop).SetUpdate(true);
  }
  showButtons_.Kill();
  // Started before the advertisement is requested, because without an ad service the reward runs
  // inside this call and Get has to find the timer to kill it. Started afterwards, it would bring
  // the play button back during the reveal.
  showButtons_ = Tweens::DelayedCall(
      kButtonsBack, [this] { ShowButtons(); }, true);
  Ad* ad = Ad::active();
  auto reward = [self = Ref<DailyBonus>(this)] {
    if (self) self->Get();
  };
  if (ad)
    ad->ShowRewarded("Creature" + creature_->gameObject().name, reward);
  else
    reward();
}

void DailyBonus::ShowButtons() {
  SetEnabled(true);
  if (play) Tweens::Scale(play->transform(), 1.f, kPop).SetUpdate(true);
}

void DailyBonus::Get() {
  // A reward for a panel closed meanwhile, or a second one, grants nothing.
  if (!creature_ || !shown()) return;
  showButtons_.Kill();
  Click();
  SetEnabled(false);
  if (play) {
    Tweens::Kill(&play->transform());
    play->transform().SetLocalScale(Vec3(0.f));
  }
  CreatureButton& slot = *creature_;
  slot.SetSelected(true);
  slot.SetUnlocked(true);
  slot.UseBonus();
  if (const int index = slot.index(); index >= 0) Data::SetCreature(index);
  if (Game* game = Game::active()) game->SetCreature();
  // The collection clears the other slots' selection when the slot announces itself.
  auto done = [this, chosen = Ref<CreatureButton>(&slot)] {
    if (chosen) chosen->onSelect.Invoke(chosen.get());
    HidePanel();
    if (Game* g = Game::active()) g->BonusWorld();
  };
  if (!icon) {
    done();
    return;
  }
  Transform& t = icon->transform();
  Tweens::Kill(icon.get());
  Tweens::Kill(&t);
  Sequence s = Tweens::NewSequence();
  s.Append(
       Tweens::PunchRotation(t, Vec3(0.f, 0.f, 10.f), kShake, {.vibrato = 10, .elasticity = 1.f}))
      .Append(Tweens::Color(*icon, Color(1.f, 1.f, 1.f, 1.f), kLight))
      .Join(Tweens::PunchScale(t, Vec3(0.25f), kLight, {.vibrato = 1, .elasticity = 1.f}))
      .AppendInterval(kLinger);
  s.SetUpdate(true);
  s.OnComplete(done);
}

void DailyBonus::Close() {
  // Refused while input is off, so the panel cannot be closed by its button during the wait for
  // the advertisement or the reveal. Dismiss checks shown() instead and gets through at those
  // times.
  if (!enabled()) return;
  Click();
  HidePanel();
}

void DailyBonus::Dismiss() {
  if (shown()) HidePanel();
}

void DailyBonus::HidePanel() {
  SetEnabled(false);
  showButtons_.Kill();
  for (Transform* t : {rays1.get(), rays2.get(), play ? &play->transform() : nullptr})
    if (t) Tweens::Kill(t);
  if (icon) {
    Tweens::Kill(icon.get());
    Tweens::Kill(&icon->transform());
  }
  // Makes a reward that arrives after closing fail the first check in Get.
  creature_ = nullptr;
  Shrink();
}

}  // namespace hatch
