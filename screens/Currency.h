#pragma once
// `Currency`: one wallet on the HUD (money or gems). Its balance and its two running totals
// (earned, spent) live in the save under the wallet's scene object name, read and written on
// every access, so the two wallets must carry different, stable names. Every change shows
// on the label at once and punches the wallet; a price that cannot be paid gives the
// no-money feedback. `Check` never takes the money: the caller pays with `Add(-cost)`.
//
//   if (info->gems->Check(price)) info->gems->Add(-price);
//   info->money->Add(coins);                            // a coin paid
//   info->gems->Add(20, *figure, [this] { Done(); });   // the figure flies into the wallet
#include <string>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Callback.h"
#include "platform/ui/Label.h"
#include "screens/CurrencyType.h"

namespace hatch {

class Currency : public Behaviour {
  HATCH_COMPONENT(Currency, Behaviour)

 public:
  CurrencyType type = CurrencyType::Money;
  std::string icon = "<sprite=0>";  // put before amounts of this currency on other screens
  int startValue = 0;               // a new player's balance
  Ref<Label> label;                 // shows the balance

  // The active game's HUD wallet of `type`; null without a game or its HUD.
  static Currency* Active(CurrencyType type);

  int value() const;
  int earn() const;  // ever earned, the starting balance included
  int spend() const;

  // The balance alone, "{0}".
  void UpdateLabel();
  // Changes the balance (no lower bound: callers check first) and the matching total,
  // with the money feedback and a punch. Nothing at all for 0.
  void Add(int delta);
  // The same change; `start` (an amount figure on some panel) grows, then shrinks into the
  // wallet, and is put back where it was. `onComplete` runs when the flight ends; not at all
  // for 0.
  void Add(int delta, Transform& start, Callback<void()> onComplete = {});
  // Whether `cost` can be paid; if not, the store (for gems), the no-money feedback and a
  // long punch.
  bool Check(int cost);
  // The click; the gems wallet also opens the gem offer.
  void ShowStore();

  void Awake() override;

 private:
  void Change(int delta);
  void ResetScale();
};

}  // namespace hatch
