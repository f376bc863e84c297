/*
 * Draws a calendar cell from two stored facts, the current play day and the cell's claimed flag,
 * and pays its gems on a tap. Claim shuts the component's input, sends the gems to the wallet and
 * stores the flag. SetClaimed then redraws the cell, on the gems' arrival if they fly, otherwise
 * at once.
 */
#include "screens/Reward.h"

#include <fmt/format.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "core/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "screens/Currency.h"

namespace hatch {

HATCH_REGISTER(Reward, [](auto& f) {
  f("day", &Reward::day)("value", &Reward::value)("button", &Reward::button)("icon", &Reward::icon)(
      "disabled", &Reward::disabled)("claimed", &Reward::claimed)("dayLabel", &Reward::dayLabel)(
      "amountLabel", &Reward::amountLabel);
})

namespace {

constexpr float kPunch = 0.25f;

void Show(const Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}

}  // namespace

void Reward::Awake() {
  if (Button* tap = gameObject().GetComponent<Button>())
    tap->onClick.AddListener([this] { Claim(); }, this);
}

void Reward::Start() {
  // After the translation table has loaded.
  if (amountLabel) amountLabel->text = fmt::format("<sprite=1>{0}", value);
  if (dayLabel) {
    std::string text = L10n::T("day #");
    // Only the first '#' is replaced, so day 0 reads as day 1; a translation without one is shown
    // unchanged.
    if (size_t at = text.find('#'); at != std::string::npos)
      text.replace(at, 1, std::to_string(day + 1));
    dayLabel->text = std::move(text);
  }
  SetClaimed();
}

bool Reward::isClaimed() const {
  return Data::Get(keys::RewardClaimed(gameObject().name), false);
}

void Reward::SetIsClaimed(bool value) {
  Data::Set(keys::RewardClaimed(gameObject().name), value);
}

bool Reward::Check() const {
  return !isClaimed() && Data::day() >= day;
}

void Reward::SetClaimed() {
  const bool done = isClaimed();
  // For day = 2, play day 1 gives the grey face with the amount, day 2 the tappable face, and a
  // claim the grey face with the check mark.
  const bool grey = Data::day() < day || done;
  Show(disabled.get(), grey);
  Show(button.get(), !grey);
  Show(claimed.get(), done);
  Show(amountLabel.get(), !done);
}

void Reward::Claim() {
  if (!enabled()) return;
  Effect* effect = Effect::active();
  if (Data::day() < day) {
    if (effect) effect->NoMoney();
    return;
  }
  if (effect) effect->Click();
  if (isClaimed()) return;
  // Nothing in this class turns the flag back on, so later taps stop at the first line of Claim.
  SetEnabled(false);
  Transform& cell = transform();
  Tweens::Kill(&cell);
  // A punch cut short can leave the cell off its normal size, so the next one starts from 1.
  cell.SetLocalScale(Vec3(1.f));
  Tweens::PunchScale(cell, Vec3(kPunch), kPunch, {.vibrato = 1, .elasticity = 1.f});
  Currency* gems = Currency::Active(CurrencyType::Gems);
  const bool flies = gems && amountLabel;
  if (flies)
    gems->Add(value, amountLabel->transform(), [this] { SetClaimed(); });
  else if (gems)
    gems->Add(value);
  // Must come before the direct SetClaimed below, which reads the stored flag.
  SetIsClaimed(true);
  if (!flies) SetClaimed();
}

}  // namespace hatch
