/*
 * Reads and writes a wallet's balance and running totals straight through the save, keeping no
 * copy in the object, and animates the result. Both forms of Add go through Change, which saves,
 * relabels and gives the money feedback before a tween starts, so the stored balance does not
 * depend on an animation finishing. Check compares without charging and, on a shortfall, hands
 * over to ShowStore.
 */
#include "screens/Currency.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "screens/GemStore.h"

namespace hatch {

HATCH_REGISTER(Currency, [](auto& f) {
  f("type", &Currency::type)("icon", &Currency::icon)("startValue", &Currency::startValue)(
      "label", &Currency::label);
})

namespace {

constexpr float kPunch = 0.25f;

// An endless game earns without end: balances and totals stop at the int range, never wrap.
int Saturated(int a, int b) {
  // The sum is taken in 64 bits because an int sum could overflow before the clamp saw it:
  // 2147483647 + 20 comes back as 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Currency* Currency::Active(CurrencyType type) {
  const Game* game = Game::active();
  if (!game || !game->info) return nullptr;
  return (type == CurrencyType::Gems ? game->info->gems : game->info->money).get();
}

void Currency::Awake() {
  UpdateLabel();
}

int Currency::value() const {
  return Data::Get(keys::WalletValue(gameObject().name), startValue);
}

int Currency::earn() const {
  return Data::Get(keys::WalletEarn(gameObject().name), startValue);
}

int Currency::spend() const {
  return Data::Get(keys::WalletSpend(gameObject().name), 0);
}

void Currency::UpdateLabel() {
  if (label) label->text = fmt::format("{0}", value());
}

void Currency::Change(int delta) {
  Data::Set(keys::WalletValue(gameObject().name), Saturated(value(), delta));
  // The spent total is kept positive: a balance of 50 changed by -20 is stored as 30, and 20 is
  // added to what was spent.
  if (delta > 0)
    Data::Set(keys::WalletEarn(gameObject().name), Saturated(earn(), delta));
  else
    Data::Set(keys::WalletSpend(gameObject().name), Saturated(spend(), -delta));
  UpdateLabel();
  if (Effect* effect = Effect::active()) effect->Money();
}

void Currency::ResetScale() {
  // A punch cut short would leave the wallet off its normal size, and the next punch would start
  // from there.
  Tweens::Kill(&transform());
  transform().SetLocalScale(Vec3(1.f));
}

void Currency::Add(int delta) {
  if (delta == 0) return;
  Change(delta);
  ResetScale();
  Tweens::PunchScale(transform(), Vec3(kPunch), kPunch, {.vibrato = 1, .elasticity = 1.f});
}

void Currency::Add(int delta, Transform& start, Callback<void()> onComplete) {
  if (delta == 0) return;
  Change(delta);
  ResetScale();
  const Vec3 home = start.localPosition();
  Ref<Transform> figure = &start;
  Sequence flight = Tweens::NewSequence();
  flight.SetLink(this);
  // The flight takes one second: 0.25 to grow, 0.5 to shrink while moving, 0.25 for the wallet's
  // punch. The figure is put back after that.
  flight.Append(Tweens::Scale(start, 1.5f, 0.25f).SetEase(Ease::OutBack))
      .Append(Tweens::Scale(start, 0.f, 0.5f).SetEase(Ease::InBack))
      .Join(Tweens::Move(start, transform().position(), 0.5f))
      .Append(
          Tweens::PunchScale(transform(), Vec3(kPunch), kPunch, {.vibrato = 1, .elasticity = 1.f}))
      .AppendCallback([figure, home] {
        if (!figure) return;
        figure->SetLocalPosition(home);
        figure->SetLocalScale(Vec3(1.f));
      });
  if (onComplete) flight.OnComplete(std::move(onComplete));
}

bool Currency::Check(int cost) {
  if (value() >= cost) return true;
  ShowStore();
  if (Effect* effect = Effect::active()) effect->NoMoney();
  ResetScale();
  Tweens::PunchScale(transform(), Vec3(kPunch), 1.f, {.vibrato = 5, .elasticity = 1.f});
  return false;
}

void Currency::ShowStore() {
  if (Effect* effect = Effect::active()) effect->Click();
  if (type != CurrencyType::Gems) return;
  if (Game* game = Game::active(); game && game->gemStore) game->gemStore->Show();
}

}  // namespace hatch
