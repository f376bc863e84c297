/*
 * Pays out after a won world through a chain of tweens and callbacks. Show clears the screen and
 * pops it up, ShowReward counts the player's level into money, and CompleteReward brings in the
 * strip, the needle and the buttons and opens the gate. Next then pays the plain amount, while
 * More asks for an advertisement whose reward, OnMore, counts up to the multiplied amount; both
 * finish in NextWorld. `rewardMoney` holds the sum due along the way, and `multiplying_` tells
 * late timers that the reward has arrived.
 */
#include "screens/Win.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "hud/Level.h"
#include "hud/View.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "screens/Currency.h"
#include "services/Ad.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Win, [](auto& f) {
  f("reward", &Win::reward)("factor", &Win::factor)("select", &Win::select)("more", &Win::more)(
      "next", &Win::next)("factorLabels", &Win::factorLabels);
})

namespace {

Currency* Money() {
  const Game* game = Game::active();
  const Info* info = game ? game->info.get() : nullptr;
  return info ? info->money.get() : nullptr;
}

std::string MoneyIcon() {
  const Currency* money = Money();
  return money ? money->icon : std::string("<sprite=0>");
}

// A tween still running would write its own scale over this one, so it is killed first.
void ScaleNow(Transform* t, float scale) {
  if (!t) return;
  Tweens::Kill(t);
  t->SetLocalScale(Vec3(scale));
}

Transform* TransformOf(const Ref<Button>& button) {
  return button ? &button->transform() : nullptr;
}

}  // namespace

// The centre is wider than rounding alone would make it: 60 would round to 1 but counts as 0,
// while 65 gives 1. Halves go to the even number, so 150 gives 2, and anything further out is
// clamped to 2.
int Win::NeedlePosition(float x) {
  if (std::abs(x) < 65.f) return 0;
  return std::clamp(RoundHalfEven(x / 100.f), -2, 2);
}

// At -180 the position is -2, so the multiplier is 4 - 2 = 2.
int Win::Multiplier(float x) {
  return 4 - std::abs(NeedlePosition(x));
}

// Only Next is wired to a click; More is started from LateUpdate, on the press.
void Win::Awake() {
  Panel::Awake();
  if (next) next->onClick.AddListener([this] { Next(); });
}

// ---- showing and counting ---------------------------------------------------------

void Win::Show() {
  Player* player = Game::ActivePlayer();
  if (View* view = View::active(); view && player) view->SetFactor(player->zoomFactor(), 0.5f);
  // Stays shut until CompleteReward, so no press counts while the money is still being counted.
  // The flag below is cleared for the timers of this new showing.
  SetEnabled(false);
  multiplying_ = false;
  if (reward) reward->text = MoneyIcon() + "0";
  for (Transform* t : {panel.get(), factor.get(), TransformOf(more), TransformOf(next)})
    ScaleNow(t, 0.f);
  // The count begins one second after the pop has finished.
  Pop([this] { Invoke("ShowReward", 1.f, &Win::ShowReward); });
}

// One unit of money per level. With no player or level the count runs from 0 to 0, so
// CompleteReward still follows and the buttons appear.
void Win::ShowReward() {
  const Player* player = Game::ActivePlayer();
  const int level = player && player->level ? player->level->value() : 0;
  Count(0, level, 1.5f, &Win::CompleteReward);
}

void Win::Count(int from, int to, float duration, void (Win::*then)()) {
  // Set before the tween starts, because ShowCount works out the badge from it and NextWorld pays
  // it.
  rewardMoney = to;
  Tweens::Virtual(static_cast<float>(from), static_cast<float>(to), duration,
                  [this](float value) { ShowCount(RoundHalfEven(value)); })
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .OnComplete([this, then] {
        // With no label there is no punch to wait for, so the next step is called directly;
        // otherwise the chain would stop here.
        if (!reward) {
          (this->*then)();
          return;
        }
        Tweens::PunchScale(reward->transform(), Vec3(0.25f), 0.25f,
                           {.vibrato = 1, .elasticity = 1.f})
            .OnComplete([this, then] { (this->*then)(); });
      });
}

void Win::ShowCount(int shown) {
  if (reward) reward->text = fmt::format("{0}{1}", MoneyIcon(), shown);
  const Player* player = Game::ActivePlayer();
  // Label and badge add up to the full sum: with 12 due and 5 shown, the badge reads 7, and it
  // reaches 0 as the label reaches 12.
  if (player && player->level && player->level->valueLabel)
    player->level->valueLabel->text = fmt::format("{0}", rewardMoney - shown);
  if (Effect* effect = Effect::active()) effect->Money();
}

void Win::CompleteReward() {
  if (const Player* player = Game::ActivePlayer(); player && player->level)
    Tweens::Scale(player->level->transform(), 0.f, 0.25f).SetEase(Ease::InOutSine);
  if (factor) Tweens::Scale(*factor, 1.f, 0.25f).SetEase(Ease::OutBack);
  if (select) {
    // The needle starts from the left end each time, then crosses the 400 units in one second and
    // returns, until More or Hide kills the loop.
    Tweens::Kill(select.get());
    select->SetLocalPosition(Vec3(-200.f, 0.f, 0.f));
    Tweens::MoveLocalX(*select, 200.f, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  if (more) {
    Transform* button = &more->transform();
    // The pulse begins only after the growth, since both drive the same scale.
    Tweens::Scale(*button, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete([button] {
      Tweens::Scale(*button, 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    });
  }
  // Next waits at scale 0 for two seconds, though the gate opens now, so More can be pressed
  // first.
  if (next) Tweens::Scale(next->transform(), 1.f, 0.25f).SetEase(Ease::OutBack).SetDelay(2.f);
  SetEnabled(true);
  if (View* view = View::active()) view->Orbit(12.f);
}

// ---- the offer --------------------------------------------------------------------

void Win::LateUpdate() {
  // Straight from the pointer: the stick does not report presses that went to the UI.
  if (!more || !Input::pointer().down) return;
  // The selected object tells whether the press landed on More. The gate is tested in More itself.
  const EventSystem* events = EventSystem::current();
  if (events && events->currentSelectedGameObject() == &more->gameObject()) More();
}

// Freezes the offer, asks for the advertisement and sets timers that give the player a way on if
// no reward comes.
void Win::More() {
  if (!enabled()) return;
  SetEnabled(false);
  if (Effect* effect = Effect::active()) effect->Click();
  // Only the tween goes; the needle keeps its place, which OnMore reads later to find the
  // multiplier.
  if (select) Tweens::Kill(select.get());
  ScaleNow(TransformOf(more), 1.f);
  ScaleNow(TransformOf(next), 0.f);
  Ad* ad = Ad::active();
  // Without an advertisement to watch, the reward can never come: Next comes back instead.
  const bool canWatch = ad && (!Ad::on() || ad->RewardedIsReady());
  // With advertisements off this calls OnMore before returning, so `multiplying_` may be set
  // before the timers below exist. `canWatch` is taken beforehand, while the loaded advertisement
  // still counts as ready.
  if (ad) ad->ShowRewarded("More", [this] { OnMore(); });
  Tweens::DelayedCall(
      1.f,
      [this, canWatch] {
        // Once the multiplied count runs there is nothing left to press.
        if (multiplying_) return;
        // More can be pressed again from here on; Next returns now only if there was nothing to
        // watch.
        SetEnabled(true);
        if (!canWatch && next) Tweens::Scale(next->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
      },
      true)
      .SetLink(this);
  // An ad that was up but never paid (it failed to show, or hung) must not strand the player:
  // once the advertising policy has given up on it, Next comes back all the same.
  if (canWatch)
    Tweens::DelayedCall(
        1.f + Ad::kShowTimeout,
        [this] {
          // Skipped when the reward has come or the screen has been left in the meantime.
          if (multiplying_ || !shown() || !next) return;
          SetEnabled(true);
          Tweens::Scale(next->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
        },
        true)
        .SetLink(this);
}

// Set first, so a timer that fires during the count leaves the buttons alone. A missing needle
// counts as the centre, which gives 4.
void Win::OnMore() {
  multiplying_ = true;
  const int t = NeedlePosition(select ? select->localPosition().x : 0.f);
  auto count = [this, t] {
    // With 12 due and the needle at -1 the label runs from 12 to 36 in 3 s, then NextWorld pays
    // 36.
    Count(rewardMoney, rewardMoney * (4 - std::abs(t)), 3.f, &Win::NextWorld);
  };
  // Positions -2 to 2 become slots 0 to 4; the size test covers a list with fewer labels.
  if (const auto slot = static_cast<size_t>(t + 2);
      slot < factorLabels.size() && factorLabels[slot])
    Tweens::PunchScale(*factorLabels[slot], Vec3(0.25f), 0.25f, {.vibrato = 1, .elasticity = 1.f})
        .SetDelay(0.25f);
  if (!select) {
    count();
    return;
  }
  // Slides the needle to the middle of its field, for example from 120 to 100, and starts the
  // count once it is there.
  Tweens::MoveLocalX(*select, static_cast<float>(t) * 100.f, 0.5f)
      .SetEase(Ease::OutSine)
      .SetDelay(0.25f)
      .OnComplete(count);
}

// ---- leaving ----------------------------------------------------------------------

void Win::Next() {
  if (!enabled()) return;
  if (Effect* effect = Effect::active()) effect->Click();
  NextWorld();
}

// Common end of both ways out. It doesn't test the gate, because the multiplied count calls it
// without a press.
void Win::NextWorld() {
  Player* player = Game::ActivePlayer();
  // A bonus world takes the creature to its last stage, any other world one stage on. This comes
  // before NextCreature, while the player still holds this creature.
  if (Creature* creature = player ? player->creature.get() : nullptr) {
    const World* world = Game::ActiveWorld();
    if (world && world->isBonus)
      creature->MaxStage();
    else
      creature->NextStage();
  }
  if (Currency* money = Money()) money->Add(rewardMoney);
  Hide();
  if (Game* game = Game::active()) game->NextCreature();
}

// The needle's sweep and More's pulse loop without end, so they have to be stopped by hand.
void Win::Hide() {
  if (select) Tweens::Kill(select.get());
  ScaleNow(TransformOf(more), 1.f);
  Panel::Hide();
}

}  // namespace hatch
