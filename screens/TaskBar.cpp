/*
 * Keeps a row's counter and tier in Data and derives everything it shows from them. SetValue and
 * SetIndex only store, so UpdateTask has to be called before the row shows a change. UpdateTask
 * sets the labels and runs the bar, and its sequence ends by switching the buttons. CollectMoney
 * moves the tier on, pays the gems and raises onCollect when they have arrived, or at once if none
 * fly.
 */
#include "screens/TaskBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "screens/Currency.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(TaskBar, [](auto& f) {
  f("type", &TaskBar::type)("progress", &TaskBar::progress)("valueLabel", &TaskBar::valueLabel)(
      "amount", &TaskBar::amount)("buttonAmount", &TaskBar::buttonAmount)(
      "amountText", &TaskBar::amountText)("buttonMoney", &TaskBar::buttonMoney)(
      "values", &TaskBar::values)("rewards", &TaskBar::rewards);
})

namespace {

constexpr float kFill = 0.5f;
constexpr float kSettle = 0.25f;
constexpr float kPunch = 0.2f;
constexpr float kPunchTime = 0.25f;

std::string GemsText(int gems) {
  const Currency* wallet = Currency::Active(CurrencyType::Gems);
  return fmt::format("{0}{1}", wallet ? wallet->icon : std::string(), gems);
}

template <class T>
T At(const std::vector<T>& list, int i) {
  // An index outside the list gives T{}, so a tier without a listed reward pays 0 instead of
  // reading past the end.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : T{};
}

}  // namespace

void TaskBar::Awake() {
  if (buttonMoney) buttonMoney->onClick.AddListener([this] { CollectMoney(); }, this);
}

int TaskBar::value() const {
  return Data::Get(keys::TaskValue(gameObject().name), 0);
}

int TaskBar::index() const {
  return Data::Get(keys::TaskIndex(gameObject().name), 0);
}

void TaskBar::SetIndex(int value) {
  Data::Set(keys::TaskIndex(gameObject().name), value);
}

void TaskBar::SetValue(int v) {
  const int last = values.empty() ? 0 : values.back();
  // With targets {5, 20, 50} and a counter of 18, v = 60 stores 50 and v = 10 leaves 18. An empty
  // ladder caps v at 0.
  Data::Set(keys::TaskValue(gameObject().name), std::max(value(), std::min(v, last)));
}

bool TaskBar::CheckIsReady2Reward() const {
  // done() is tested first: past the last tier At gives 0, which a counter of 0 would already
  // reach.
  return !done() && value() >= At(values, index());
}

void TaskBar::UpdateTask() {
  if (done()) return;
  const int i = index();
  const int counter = value();
  max_ = At(values, i);
  if (valueLabel) valueLabel->text = fmt::format("{0}/{1}", std::min(counter, max_), max_);
  const std::string gems = GemsText(At(rewards, i));
  if (amount) amount->text = gems;
  if (buttonAmount) buttonAmount->text = gems;
  const int base = i > 0 ? At(values, i - 1) : 0;
  // With targets {5, 20}, tier 1 and a counter of 8 give (8 - 5) / (20 - 5) = 0.2. A target no
  // higher than the one before counts as full, which also avoids dividing by zero. A counter
  // beyond the target exceeds 1 and is clamped below.
  const float fill =
      max_ > base ? static_cast<float>(counter - base) / static_cast<float>(max_ - base) : 1.f;
  // Finds the previous sequence by the target set at the end of this method, so repeated updates
  // do not stack up.
  Tweens::Kill(this);
  Sequence s = Tweens::NewSequence();
  if (progress) s.Append(Tweens::Fill(*progress, std::clamp(fill, 0.f, 1.f), kFill));
  // The buttons change 0.75 s after the call, 0.5 for the fill and 0.25 to settle, or after 0.25 s
  // without a bar.
  s.AppendInterval(kSettle).AppendCallback([this] { UpdateButtons(); });
  s.SetTarget(this);
}

void TaskBar::UpdateButtons() {
  SetButtons();
  if (!CheckIsReady2Reward() || !buttonMoney) return;
  Transform& button = buttonMoney->transform();
  Tweens::Kill(&button);
  button.SetLocalScale(Vec3(1.f));
  Tweens::PunchScale(button, Vec3(kPunch), kPunchTime, {.vibrato = 1, .elasticity = 1.f})
      .SetEase(Ease::OutBack);
}

void TaskBar::SetButtons() {
  const bool ready = CheckIsReady2Reward();
  if (buttonMoney) buttonMoney->gameObject().SetActive(ready);
  if (amountText) amountText->gameObject().SetActive(!ready && !done());
}

void TaskBar::CollectMoney() {
  // One payment per tier: presses during the gems' flight are ignored.
  if (collecting_ || !CheckIsReady2Reward()) return;
  // The index moves on before the gems land, and the next tier may already be reached. The
  // readiness test alone would then let a second press collect that tier during the flight.
  collecting_ = true;
  if (Effect* effect = Effect::active()) effect->Click();
  const int i = index();
  const int gems = At(rewards, i);
  const std::string& name = gameObject().name;
  Analytics::Achievement(fmt::format("{0}{1}", name, i), gems);
  Analytics::Event("Gems", "Achievement:" + name, static_cast<float>(gems));
  // Stored with the payment: a game closed during the flight must not offer the tier again.
  SetIndex(i + 1);
  auto collected = [this] {
    // Cleared before the listeners run, so they find the row able to collect again.
    collecting_ = false;
    onCollect.Invoke(this);
  };
  Currency* wallet = Currency::Active(CurrencyType::Gems);
  // A flight needs a wallet, a starting point and some gems; otherwise the collection finishes
  // within this call.
  if (wallet && buttonAmount && gems != 0) {
    wallet->Add(gems, buttonAmount->transform(), collected);
    return;
  }
  if (wallet) wallet->Add(gems);
  collected();
}

}  // namespace hatch
