/*
 * Keeps one track's level in the stored data, prices the next step and shows what a press would
 * do. Apply either takes the money and raises the level, or shuts the button for a second and asks
 * for an advertisement whose reward raises it. Both ways end in Upgrade, which stores the level,
 * has the screen refresh its tracks and hands the new level to the player. Level and bonus are
 * read from the store on each call, so there is no second copy to keep in step.
 */
#include "screens/UpgradeButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "screens/Upgrade.h"
#include "services/Ad.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(UpgradeButton, [](auto& f) {
  f("valueLabel", &UpgradeButton::valueLabel)("costLabel", &UpgradeButton::costLabel)(
      "deltaLabel", &UpgradeButton::deltaLabel)("bonusLabel", &UpgradeButton::bonusLabel)(
      "deltaPanel", &UpgradeButton::deltaPanel)("money", &UpgradeButton::money)(
      "adIcon", &UpgradeButton::adIcon)("bonusIcon", &UpgradeButton::bonusIcon)(
      "progressBar", &UpgradeButton::progressBar)("type", &UpgradeButton::type)(
      "costAdd", &UpgradeButton::costAdd)("addValue", &UpgradeButton::addValue)(
      "addRewarded", &UpgradeButton::addRewarded)("maxValue", &UpgradeButton::maxValue);
})

namespace {

constexpr float kPunch = 0.25f;
constexpr float kGuard = 1.f;  // seconds a button ignores presses after asking for an ad
constexpr float kOfferPulse = 1.2f;
constexpr float kOfferPulseTime = 0.5f;

// Null without a game or HUD; the callers treat that as too little money, which leads to the
// advertisement.
Currency* MoneyWallet() {
  const Game* game = Game::active();
  return game && game->info ? game->info->money.get() : nullptr;
}

// "Damage", "Level" or "Food": the advertisement's placement and the analytics name.
std::string_view Name(UpgradeType type) {
  return EnumNames<UpgradeType>().NameOf(static_cast<std::int32_t>(type));
}

void Show(const Ref<RectTransform>& rect, bool show) {
  if (rect) rect->gameObject().SetActive(show);
}

}  // namespace

int UpgradeButton::value() const {
  return Data::Get(keys::UpgradeValue(gameObject().name), addValue);
}

void UpgradeButton::SetValue(int level) {
  Data::Set(keys::UpgradeValue(gameObject().name), level);
}

int UpgradeButton::bonus() const {
  return Data::Get(keys::UpgradeBonus(gameObject().name), 0);
}

void UpgradeButton::UpdateState() {
  const int level = value();
  if (valueLabel) valueLabel->text = fmt::format("{0}", level);
  if (bonusLabel) bonusLabel->text = fmt::format("+{0}", bonus());
  Show(bonusIcon, bonus() > 0);
  // Level 6 of 11 fills 5 / 10 = 0.5. The floor of 1 avoids a division by zero when the cap is 1.
  if (progressBar)
    progressBar->fillAmount =
        static_cast<float>(level - 1) / static_cast<float>(std::max(maxValue - 1, 1));
  // Returns before the price is compared, so a capped track offers no advertisement.
  if (level >= maxValue) {
    if (costLabel) costLabel->text = "MAX";
    ToggleRewarded(false);
    return;
  }
  const Currency* money = MoneyWallet();
  // Level 3 with costAdd 10 costs 30, and holding exactly 30 is enough. Apply makes the same
  // comparison; keep the two alike, or the button will show one thing and do another.
  if (money && money->value() >= cost()) {
    if (costLabel) costLabel->text = fmt::format("{0}{1}", money->icon, cost());
    ToggleRewarded(false);
  } else {
    ToggleRewarded(true);
  }
}

void UpgradeButton::ToggleRewarded(bool on) {
  Show(money, !on);
  Show(adIcon, on);
  if (deltaLabel) deltaLabel->text = fmt::format("+{0}", addRewarded);
  if (!deltaPanel) return;
  Transform& badge = deltaPanel->transform();
  // UpdateState may come here again while the badge pulses. Without the kill, endless loops would
  // pile up on one transform, and without the reset the new pulse would start from a half-grown
  // size.
  Tweens::Kill(&badge);
  badge.SetLocalScale(Vec3(1.f));
  if (on)
    Tweens::Scale(badge, kOfferPulse, kOfferPulseTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(this);
}

void UpgradeButton::Apply() {
  if (!enabled() || value() >= maxValue) return;
  if (Effect* effect = Effect::active()) effect->Click();
  Currency* wallet = MoneyWallet();
  // The price is taken before Upgrade runs, since cost() grows with the level.
  if (const int price = cost(); wallet && wallet->value() >= price) {
    wallet->Add(-price);
    Upgrade(addValue);
    return;
  }
  // Shut before the request, so a quick second press can't ask for another advertisement.
  SetEnabled(false);
  Tweens::DelayedCall(
      kGuard, [this] { SetEnabled(true); }, true)
      .SetLink(this);
  // The reward can come long after the press, so the callback holds a Ref and tests it. With
  // advertisements switched off, ShowRewarded calls it before returning.
  if (Ad* ad = Ad::active())
    ad->ShowRewarded(Name(type), [self = Ref<UpgradeButton>(this)] {
      if (self) self->Upgrade(self->addRewarded);
    });
}

// Shared end of a purchase and a reward. Level has no achievement task here, so only the other two
// tracks report progress.
void UpgradeButton::Upgrade(int delta) {
  if (type == UpgradeType::Damage) Achievement::AddValue(delta, TaskType::Damage);
  if (type == UpgradeType::Food) Achievement::AddValue(delta, TaskType::Food);
  // A step past the cap is cut: level 9 plus 3 with a cap of 10 stores 10.
  SetValue(std::min(value() + delta, maxValue));
  if (valueLabel) {
    Transform& label = valueLabel->transform();
    // Ends a punch still running, so two of them don't pull at the same scale.
    Tweens::Kill(&label, true);
    Tweens::PunchScale(label, Vec3(kPunch), kPunch, {.vibrato = 1, .elasticity = 1.f})
        .SetLink(this);
  }
  // Money just spent may leave the other tracks short, so the whole screen is refreshed; without a
  // screen the button updates itself alone.
  const Game* game = Game::active();
  if (game && game->upgrade)
    game->upgrade->UpdateTexts();
  else
    UpdateState();
  // Comes after SetValue, so value() already gives the new level here and in the analytics call.
  if (Player* player = Game::ActivePlayer()) player->SetEgg(value(), type);
  Analytics::Upgrade(Name(type), value());
}

}  // namespace hatch
