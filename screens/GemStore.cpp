/*
 * Turns a watched advertisement into gems: Apply20 blocks further presses and requests the
 * advertisement, whose reward callback calls OnApply20 to log the event and credit the HUD's gems
 * wallet.
 */
#include "screens/GemStore.h"

#include "core/Effect.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/tween/Tweens.h"
#include "services/Ad.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(GemStore,
               [](auto& f) { f("amount20", &GemStore::amount20)("offer", &GemStore::offer); })

namespace {

constexpr int kGems = 20;
constexpr float kGuard = 1.f;  // seconds between two offers taken

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

}  // namespace

void GemStore::Awake() {
  Panel::Awake();
  if (offer) offer->onClick.AddListener([this] { Apply20(); }, this);
}

void GemStore::Show() {
  Click();
  Panel::Show();
}

void GemStore::Hide() {
  Click();
  Panel::Hide();
}

void GemStore::Apply20() {
  if (!enabled()) return;
  SetEnabled(false);
  Click();
  // A panel closed meanwhile stays closed to input.
  Tweens::DelayedCall(
      kGuard, [this] { SetEnabled(shown()); }, true)
      .SetLink(this);
  // Without an ad service nothing is paid; the press just costs the one-second guard. The callback
  // holds a Ref, so a reward that outlives the panel object is dropped.
  if (Ad* ad = Ad::active())
    ad->ShowRewarded("GEM20", [self = Ref<GemStore>(this)] {
      if (self) self->OnApply20();
    });
}

void GemStore::OnApply20() {
  Analytics::Event("Gems", "Store:20", static_cast<float>(kGems));
  const Game* game = Game::active();
  Currency* gems = game && game->info ? game->info->gems.get() : nullptr;
  if (!gems) return;
  // The wallet is credited at once either way; the figure adds the flight.
  if (amount20)
    gems->Add(kGems, *amount20);
  else
    gems->Add(kGems);
}

}  // namespace hatch
