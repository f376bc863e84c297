/*
 * Presents one creature slot and unlocks it, either directly or after a progress bar and a gem
 * offer. Show either calls Get at once or, after the card has popped in, runs PlayProgress, which
 * ends in Offer when the bar is full and in Hide when it is not. Unlock takes the gems and calls
 * Get; Get and No both finish in Hide, which loads the next world for a slot whose isNext() holds.
 * Taps are gated by the raycaster, while the component's enabled flag guards Get against running
 * twice.
 */
#include "screens/NewCreature.h"

#include <fmt/format.h>

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "platform/math/Numbers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "screens/BonusBadges.h"
#include "screens/CreatureButton.h"
#include "screens/Currency.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(NewCreature, [](auto& f) {
  f("canvas", &NewCreature::canvas)("raycaster", &NewCreature::raycaster)(
      "panel", &NewCreature::panel)("icon", &NewCreature::icon)("rays", &NewCreature::rays)(
      "buy", &NewCreature::buy)("no", &NewCreature::no)(
      "progressPanel", &NewCreature::progressPanel)("progress", &NewCreature::progress)(
      "costLabel", &NewCreature::costLabel)("progressLabel", &NewCreature::progressLabel)(
      "levelIcon", &NewCreature::levelIcon)("levelBonus", &NewCreature::levelBonus)(
      "damageIcon", &NewCreature::damageIcon)("damageBonus", &NewCreature::damageBonus)(
      "foodIcon", &NewCreature::foodIcon)("foodBonus", &NewCreature::foodBonus);
})

namespace {

// A target above this counts as full, so a float that lands slightly short of 1 still opens the
// offer.
constexpr float kReachable = 0.99f;

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

Transform* Of(const Component* c) {
  return c ? &c->transform() : nullptr;
}

void ScaleNow(Transform* t, float scale) {
  if (!t) return;
  Tweens::Kill(t);
  t->SetLocalScale(Vec3(scale));
}

// A scale tween in real time; a dead handle without the transform.
Tween ScaleTo(Transform* t, float to, float duration, Ease ease) {
  if (!t) return {};
  return Tweens::Scale(*t, to, duration).SetEase(ease).SetUpdate(true);
}

// Without a transform the continuation runs at once; skipping it would leave the panel stuck,
// since the offer or the closing hangs on it.
void Punch(Transform* t, float strength, Callback<void()> then) {
  if (!t) {
    then();
    return;
  }
  Tweens::PunchScale(*t, Vec3(strength), 0.25f, {.vibrato = 1, .elasticity = 1.f})
      .SetUpdate(true)
      .OnComplete(std::move(then));
}

void SetInput(GraphicRaycaster* raycaster, bool on) {
  if (raycaster) raycaster->SetEnabled(on);
}

}  // namespace

NewCreature* NewCreature::active() {
  // Looked up again once the cached panel has gone, because the Ref then tests as null.
  static Ref<NewCreature> cached;
  if (!cached) cached = FindObjectOfType<NewCreature>(true);
  return cached.get();
}

void NewCreature::Awake() {
  if (canvas) canvas->SetEnabled(false);
  SetInput(raycaster.get(), false);
  if (buy) buy->onClick.AddListener([this] { Unlock(); }, this);
  if (no) no->onClick.AddListener([this] { No(); }, this);
}

// ---- showing ----------------------------------------------------------------------

void NewCreature::Show(CreatureButton* slot, bool unlockNow) {
  if (!slot) return;
  if (canvas) canvas->SetEnabled(true);
  if (panel && slot->button) panel->color = slot->button->color;
  creature_ = slot;
  if (costLabel) {
    const Currency* gems = CreatureButton::gems();
    costLabel->text = fmt::format("{0}{1}", gems ? gems->icon : std::string(), slot->cost);
  }
  BonusBadges{levelIcon.get(),   levelBonus.get(), damageIcon.get(),
              damageBonus.get(), foodIcon.get(),   foodBonus.get()}
      .Show(slot->bonusType, slot->bonus, slot->bonus != 0);

  if (icon) {
    if (slot->icon) icon->sprite = slot->icon->sprite;
    Tweens::Kill(icon.get());
    icon->color = Color{0.f, 0.f, 0.f, 1.f};
    ScaleNow(&icon->transform(), 1.f);
    ScaleTo(&icon->transform(), 1.2f, 1.5f, Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  if (rays) {
    Tweens::Kill(rays.get());
    rays->SetLocalRotation(kIdentity);
    Tweens::RotateLocalBy(*rays, Vec3(0.f, 0.f, 360.f), 6.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
  }
  // Both buttons start at scale 0 and stay there until the offer brings them up, so the progress
  // bar plays without them.
  ScaleNow(Of(buy.get()), 0.f);
  ScaleNow(Of(no.get()), 0.f);
  Transform* card = Of(panel.get());
  ScaleNow(card, 0.f);
  if (card) card->SetLocalPosition(Vec3(0.f));
  // Input opens when the card is fully up, and the bar starts moving at that moment.
  auto shown = [this] {
    SetInput(raycaster.get(), true);
    if (creature_ && creature_->isNext()) PlayProgress();
  };
  if (Tween pop = ScaleTo(card, 1.f, 0.5f, Ease::OutBack); pop.IsActive()) pop.OnComplete(shown);

  // A slot that is not next in line, or one to be unlocked now, skips the bar and the offer and
  // goes straight to the grant. Otherwise the bar is set to the old progress, from which
  // PlayProgress fills it.
  if (!slot->isNext() || unlockNow) {
    ScaleNow(progressPanel.get(), 0.f);
    Get();
  } else {
    ScaleNow(progressPanel.get(), 1.f);
    if (progress) progress->fillAmount = slot->progress();
    ShowPercent(slot->progress());
  }
  // With no card there is no pop to wait for. This has to come after the bar is set up, since it
  // may start PlayProgress straight away.
  if (!card) shown();
}

void NewCreature::ShowPercent(float fill) {
  // Halves go to the even number: a fill of 0.125 is 12.5 and shows 12%, while 0.375 is 37.5 and
  // shows 38%.
  if (progressLabel) progressLabel->text = fmt::format("{0}%", RoundHalfEven(fill * 100.f));
}

void NewCreature::PlayProgress() {
  const float target = creature_ ? creature_->progressNext() : 0.f;
  // Decides what follows the bar. With a target of 0.6 the label climbs to 60%, the bar's panel
  // punches, and a second later Hide closes the card, which also moves the game on to the next
  // world.
  auto punched = [this, target] {
    if (target > kReachable)
      Offer();
    else
      Tweens::DelayedCall(
          1.f, [this] { Hide(); }, true)
          .SetLink(this);
  };
  auto filled = [this, punched] { Punch(progressPanel.get(), 0.1f, punched); };
  if (!progress) {
    ShowPercent(target);
    filled();
    return;
  }
  Image* bar = progress.get();
  Tweens::Fill(*bar, target, 0.5f)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .OnUpdate([this, bar] { ShowPercent(bar->fillAmount); })
      .OnComplete(filled);
}

void NewCreature::Offer() {
  // The bar's panel shrinks and the buy button grows after the same half second; the decline
  // button follows two seconds after them. The pulse starts from OnComplete so that it does not
  // overlap the growth on the same scale.
  ScaleTo(progressPanel.get(), 0.f, 0.25f, Ease::Linear).SetDelay(0.5f);
  if (Transform* b = Of(buy.get()))
    ScaleTo(b, 1.f, 0.25f, Ease::OutBack).SetDelay(0.5f).OnComplete([b] {
      ScaleTo(b, 1.1f, 0.5f, Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    });
  ScaleTo(Of(no.get()), 1.f, 0.25f, Ease::OutBack).SetDelay(2.5f);
}

void NewCreature::ShowButtons() {
  SetInput(raycaster.get(), true);
  ScaleTo(Of(buy.get()), 1.f, 0.25f, Ease::OutQuad);
  ScaleTo(Of(no.get()), 1.f, 0.25f, Ease::OutQuad);
}

// ---- the offer --------------------------------------------------------------------

void NewCreature::Unlock() {
  CreatureButton* slot = creature_.get();
  Currency* gems = CreatureButton::gems();
  // A price that cannot be met ends here with the panel still open and nothing taken; Check has
  // already given its feedback.
  if (!slot || !gems || !gems->Check(slot->cost)) return;
  Click();
  // Taps go off before the gems are taken, so a second press cannot pay again while the buttons
  // shrink.
  SetInput(raycaster.get(), false);
  for (Transform* t : {Of(buy.get()), Of(no.get())}) {
    if (!t) continue;
    Tweens::Kill(t);
    ScaleTo(t, 0.f, 0.25f, Ease::OutQuad);
  }
  Analytics::Event("Gems", "Creature:" + (slot->creature ? slot->creature->id : std::string()),
                   static_cast<float>(-slot->cost));
  gems->Add(-slot->cost);
  Get();
}

void NewCreature::No() {
  Click();
  SetInput(raycaster.get(), false);
  Hide();
}

void NewCreature::Get() {
  Click();
  // The flag goes off just below and comes back when Hide has finished, so a second call during
  // the reveal grants nothing.
  if (!enabled()) return;
  CreatureButton* slot = creature_.get();
  if (!slot) return;
  SetEnabled(false);
  SetInput(raycaster.get(), false);
  CancelInvoke("ShowButtons");
  ScaleNow(Of(buy.get()), 0.f);
  ScaleNow(Of(no.get()), 0.f);

  slot->SetSelected(true);
  slot->SetUnlocked(true);
  slot->UseBonus();
  Analytics::Event("UnlockCreature", slot->gameObject().name, 0.f);
  Achievement::AddValue(1, TaskType::Newskin);
  // A slot with a negative index is unlocked without being stored as the current creature.
  if (const int index = slot->index(); index >= 0) Data::SetCreature(index);
  // Bought from the collection: the player changes now. After a win, the next world's
  // build takes the new creature.
  if (!slot->isNext())
    if (Game* game = Game::active()) game->SetCreature();

  // The flags and the save are already written by now; the selection is announced after the
  // reveal, and then the panel closes.
  auto done = [this] {
    if (CreatureButton* s = creature_.get()) s->onSelect.Invoke(s);
    Hide();
  };
  if (!icon) {
    done();
    return;
  }
  Transform& t = icon->transform();
  // The breathing scale that Show started would otherwise run against the punch on the same
  // transform.
  Tweens::Kill(&t);
  Tweens::Kill(icon.get());
  Sequence unlock = Tweens::NewSequence();
  unlock
      .Append(
          Tweens::PunchRotation(t, Vec3(0.f, 0.f, 10.f), 1.f, {.vibrato = 10, .elasticity = 1.f}))
      .Append(Tweens::Color(*icon, Color{1.f, 1.f, 1.f, 1.f}, 0.25f))
      .Join(Tweens::PunchScale(t, Vec3(0.25f), 0.25f, {.vibrato = 1, .elasticity = 1.f}))
      .AppendInterval(1.f);
  unlock.SetUpdate(true).OnComplete(done);
}

void NewCreature::Hide() {
  SetInput(raycaster.get(), false);
  // The rays, the icon and the buy button can carry endless tweens that would go on behind a
  // closed canvas. The icon appears twice because its scale tweens belong to the transform and its
  // colour tween to the image.
  for (Object* target : {static_cast<Object*>(rays.get()), static_cast<Object*>(Of(icon.get())),
                         static_cast<Object*>(icon.get()), static_cast<Object*>(Of(buy.get()))})
    if (target) Tweens::Kill(target);
  // Enabling comes before LoadNext so that Get works again for the next slot shown. The slot is
  // left in creature_ through the closing because isNext() is asked here.
  auto hidden = [this] {
    if (canvas) canvas->SetEnabled(false);
    SetEnabled(true);
    if (creature_ && creature_->isNext())
      if (Game* game = Game::active()) game->LoadNext();
  };
  // Without a card the tween is dead and would not report its end, so the closing steps run
  // directly.
  if (Tween shrink = ScaleTo(Of(panel.get()), 0.f, 0.5f, Ease::InBack); shrink.IsActive())
    shrink.OnComplete(hidden);
  else
    hidden();
}

}  // namespace hatch
