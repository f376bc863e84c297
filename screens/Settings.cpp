/*
 * Edits the stored settings: a toggle flips its value in Data, redraws the on-faces from there and
 * reports the new state. Shadow and zoom changes are also passed on to the light and the view. The
 * enabled flag gates each handler and opens only when the pop is over. Show pauses the game, and
 * Hide unpauses it once the shrink has ended.
 */
#include "screens/Settings.h"

#include <utility>

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "hud/View.h"
#include "platform/math/Numbers.h"
#include "platform/render/Light.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "screens/RateUs.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(Settings, [](auto& f) {
  f("vibroOn", &Settings::vibroOn)("soundOn", &Settings::soundOn)("shadowOn", &Settings::shadowOn)(
      "zoom", &Settings::zoom)("lighting", &Settings::lighting)(
      "vibroButton", &Settings::vibroButton)("soundButton", &Settings::soundButton)(
      "shadowButton", &Settings::shadowButton)("rateButton", &Settings::rateButton);
})

namespace {

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

void Report(std::string_view setting, bool on) {
  Analytics::Event("Settings", setting, on ? 1.f : 0.f);
}

}  // namespace

void Settings::Awake() {
  Panel::Awake();
  ApplyShadow();
  // The table is gone when Awake returns, so each listener captures its own copy of the member
  // pointer.
  const std::pair<Button*, void (Settings::*)()> taps[] = {
      {vibroButton.get(), &Settings::ToggleVibro},
      {soundButton.get(), &Settings::ToggleSound},
      {shadowButton.get(), &Settings::ToggleShadow},
      {rateButton.get(), &Settings::Rate}};
  for (const auto& [button, call] : taps)
    if (button) button->onClick.AddListener([this, call] { (this->*call)(); }, this);
  if (zoom) zoom->onValueChanged.AddListener([this](float) { ChangeZoom(); }, this);
}

void Settings::ApplyShadow() {
  if (lighting) lighting->shadows = Data::shadow();
}

void Settings::ShowFaces() {
  if (vibroOn) vibroOn->SetEnabled(Data::vibro());
  if (soundOn) soundOn->SetEnabled(Data::sound());
  if (shadowOn) shadowOn->SetEnabled(Data::shadow());
}

void Settings::Show() {
  ShowFaces();
  // Loading the stored zoom is not a player's change, so it must not reach ChangeZoom with its
  // click and analytics event.
  if (zoom) zoom->SetValueWithoutNotify(static_cast<float>(Data::zoom()));
  if (Game* game = Game::active()) game->Pause();
  // Closed before Pop, not after: without a `panel`, Pop runs the callback at once, and closing
  // later would leave the screen deaf.
  SetEnabled(false);
  Pop([this] { SetEnabled(true); });
}

void Settings::Hide() {
  if (!enabled()) return;
  Click();
  // Closed before the shrink, so a second tap returns at the top and cannot start another shrink
  // and unpause.
  SetEnabled(false);
  Shrink([] {
    if (Game* game = Game::active()) game->Unpause();
  });
}

void Settings::ForceHide() {
  // The running tween goes first: the end of a pop would open input again, and the end of a shrink
  // would unpause the game.
  if (panel) Tweens::Kill(panel.get());
  SetEnabled(false);
  if (canvas) canvas->SetEnabled(false);
  if (raycaster) raycaster->SetEnabled(false);
}

void Settings::ToggleVibro() {
  if (!enabled()) return;
  Click();
  Data::SetVibro(!Data::vibro());
  ShowFaces();
  Report("Vibro", Data::vibro());
}

void Settings::ToggleSound() {
  if (!enabled()) return;
  Click();  // before the change: switching sound off still clicks
  Data::SetSound(!Data::sound());
  ShowFaces();
  Report("Sound", Data::sound());
}

void Settings::ToggleShadow() {
  if (!enabled()) return;
  Click();
  Data::SetShadow(!Data::shadow());
  ShowFaces();
  // ApplyShadow reads Data, so it has to follow SetShadow.
  ApplyShadow();
  Report("Shadow", Data::shadow());
}

void Settings::ChangeZoom() {
  if (!enabled() || !zoom) return;
  Click();
  // The slider gives a float and the store keeps a whole index; the view and the report both take
  // the rounded value back from Data.
  Data::SetZoom(RoundHalfEven(zoom->value()));
  if (View* view = View::active()) view->SetZoom(Data::zoom(), 0.5f);
  Analytics::Event("Settings", "Zoom", static_cast<float>(Data::zoom()));
}

void Settings::Rate() {
  if (!enabled()) return;
  Click();
  // Show, not Offer: this panel still stands, and Offer would wait until it had gone.
  if (Game* game = Game::active(); game && game->rate) game->rate->Show(true);
}

}  // namespace hatch
