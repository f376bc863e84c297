/*
 * Decides from the stored world number what the player is offered before a world, animates it in
 * and out, and passes presses on. Show turns the canvas on with the enabled flag off, and the flag
 * comes on once the growth is over, or at once in later worlds. Play returns unless the flag is
 * on, then calls Hide(true), where the end of the play button's shrink switches the canvas off and
 * starts the game. Show, Hide and ForceHide walk the same Parts() list and kill its tweens first,
 * so what one of them left running can't finish under the next.
 */
#include "screens/Upgrade.h"

#include <array>

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/DailyBonus.h"
#include "screens/DailyReward.h"

namespace hatch {

HATCH_REGISTER(Upgrade, [](auto& f) {
  f("canvas", &Upgrade::canvas)("raycaster", &Upgrade::raycaster)(
      "globalProgress", &Upgrade::globalProgress)("level", &Upgrade::level)(
      "damage", &Upgrade::damage)("food", &Upgrade::food)("buttons", &Upgrade::buttons)(
      "achievement", &Upgrade::achievement)("skinPanel", &Upgrade::skinPanel)(
      "dailyReward", &Upgrade::dailyReward)("skinPanelIcon", &Upgrade::skinPanelIcon)(
      "play", &Upgrade::play)("lelelUp", &Upgrade::lelelUp)("magnet", &Upgrade::magnet);
})

namespace {

constexpr float kGrowDelay = 1.5f;  // the entries grow in after the egg has been seen
constexpr float kGrowTime = 0.25f;
constexpr float kShrinkTime = 0.5f;
constexpr float kGemLabelRoom = -60.f;  // the gems label's right edge beside the plus
constexpr float kGemLabelEdge = -15.f;  // and without it

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

// Null in gives null out, so Parts() can list an unassigned component and leave the test to its
// callers.
Transform* Of(const Component* c) {
  return c ? &c->transform() : nullptr;
}

// Sets the scale to 0 and grows it to 1 after the delay; a dead handle for a missing part.
Tween GrowIn(Transform* t) {
  // The empty handle reports IsActive() as false, which is how Show learns that no completion will
  // come and that it must go on by itself.
  if (!t) return {};
  t->SetLocalScale(Vec3(0.f));
  // With the delay the tween ends 1.5 + 0.25 = 1.75 s after the call; that is when the completions
  // Show attaches run.
  return Tweens::Scale(*t, 1.f, kGrowTime).SetEase(Ease::OutBack).SetDelay(kGrowDelay);
}

// The click of an entry button on `owner`'s object, if it has one.
template <class F>
void OnClick(const Component* owner, Upgrade* screen, F call) {
  // The Button is looked up on the same object as `owner`; without one the entry is displayed but
  // takes no press.
  if (!owner) return;
  if (Button* button = owner->gameObject().GetComponent<Button>())
    button->onClick.AddListener([screen, call] { (screen->*call)(); }, screen);
}

}  // namespace

// Hides first, so the screen stays out of sight until Show, whatever state the scene was saved in.
void Upgrade::Awake() {
  ForceHide();
  if (play) play->onClick.AddListener([this] { Play(); }, this);
  for (UpgradeButton* track : {damage.get(), level.get(), food.get()}) {
    if (!track) continue;
    // The listener copies the loop's pointer, so each button keeps its own track after the loop
    // has moved on.
    if (Button* button = track->gameObject().GetComponent<Button>())
      button->onClick.AddListener([track] { track->Apply(); }, track);
  }
  OnClick(skinPanel.get(), this, &Upgrade::ShowSkinPanel);
  OnClick(dailyReward.get(), this, &Upgrade::ShowDailyReward);
  OnClick(achievement.get(), this, &Upgrade::ShowAchievement);
}

// The three tracks are reached through their group and scale as one. A missing part leaves a null
// in its slot, so each walker tests before use.
std::array<Transform*, 6> Upgrade::Parts() const {
  return {Of(globalProgress.get()), Of(achievement.get()), Of(dailyReward.get()),
          Of(skinPanel.get()),      buttons.get(),         Of(play.get())};
}

// Sets up content and visibility for the current world, resets the parts, then takes one of three
// branches: world 0 grows play alone, world 1 grows the rest, and later worlds open at once.
void Upgrade::Show() {
  const int w = Data::world();
  Game* game = Game::active();
  if (skinPanelIcon && game && game->creatures && game->creatures->selected) {
    std::string icon = game->creatures->selected->iconStart();
    // An empty icon name is skipped, so the panel keeps the sprite it already has.
    if (!icon.empty()) skinPanelIcon->sprite = std::move(icon);
  }
  // The very first world offers nothing but play.
  for (Transform* part : Parts())
    if (part && part != Of(play.get())) part->gameObject().SetActive(w > 0);
  if (lelelUp) lelelUp->Toggle(w > 1);
  if (magnet) magnet->Toggle(w > 2);
  if (globalProgress) globalProgress->SetProgress();
  ShowGemPlus(true);
  UpdateTexts();
  if (raycaster) raycaster->SetEnabled(true);
  if (canvas) canvas->SetEnabled(true);
  // Shut before the branches below: the canvas is already visible, and presses on play must wait
  // for `accept` or the last branch.
  SetEnabled(false);
  for (Transform* part : Parts()) {
    if (!part) continue;
    // A shrink left over from Hide would otherwise end by switching the canvas off again. The
    // scale goes back to 1 because Hide leaves the parts at 0.
    Tweens::Kill(part);
    part->SetLocalScale(Vec3(1.f));
  }
  auto accept = [this] { SetEnabled(true); };
  if (w == 0) {
    // With no play button there is no tween to wait for, so the gate opens straight away.
    if (Tween grow = GrowIn(Of(play.get())); grow.IsActive())
      grow.OnComplete(accept);
    else
      accept();
    return;
  }
  if (w == 1) {
    // In world 1 the gate and the daily bonus both wait for the strip's growth. Play isn't grown
    // here: it stands at full size but ignores presses until then.
    auto ready = [this, accept] {
      accept();
      OfferDailyBonus();
    };
    if (Tween grow = GrowIn(Of(globalProgress.get())); grow.IsActive())
      grow.OnComplete(ready);
    else
      ready();
    GrowIn(buttons.get());
    // Readiness is checked when the entry has finished growing, so its pulse doesn't begin during
    // the growth.
    if (Tween grow = GrowIn(Of(achievement.get())); grow.IsActive())
      grow.OnComplete([this] { AchievementAttention(); });
    if (Tween grow = GrowIn(Of(skinPanel.get())); grow.IsActive())
      grow.OnComplete([this] { SkinPanelAttention(); });
    if (Tween grow = GrowIn(Of(dailyReward.get())); grow.IsActive())
      grow.OnComplete([this] { DailyRewardAttention(); });
    return;
  }
  // The parts already stand at scale 1 from the reset above, so there is nothing to wait for.
  SkinPanelAttention();
  DailyRewardAttention();
  AchievementAttention();
  SetEnabled(true);
  OfferDailyBonus();
}

void Upgrade::OfferDailyBonus() {
  const Game* game = Game::active();
  if (game && game->dailyBonus) game->dailyBonus->Offer();
}

// A missing game or collection counts as nothing to buy, and passing false also ends a pulse from
// an earlier call. The two methods below work the same way.
void Upgrade::SkinPanelAttention() {
  const Game* game = Game::active();
  if (skinPanel) skinPanel->Annotation(game && game->creatures && game->creatures->HasLocked());
}

void Upgrade::DailyRewardAttention() {
  const Game* game = Game::active();
  if (dailyReward)
    dailyReward->Annotation(game && game->dailyReward && game->dailyReward->CheckReward());
}

void Upgrade::AchievementAttention() {
  const Game* game = Game::active();
  if (achievement)
    achievement->Annotation(game && game->achievement && game->achievement->CheckIsReady());
}

// Hide clears the flag at once, so a second press during the half-second shrink is ignored and the
// world starts once.
void Upgrade::Play() {
  if (!enabled()) return;
  Click();
  Hide(true);
}

// Stops pulses and input first, then shrinks the parts. With `doPlay` false the daily bonus is
// left alone and no world starts.
void Upgrade::Hide(bool doPlay) {
  // The daily bonus stands over this screen and leaves with it.
  if (const Game* game = Game::active(); doPlay && game && game->dailyBonus)
    game->dailyBonus->Dismiss();
  for (Scaling* entry : {achievement.get(), dailyReward.get(), skinPanel.get()})
    if (entry) entry->Annotation(false);
  // Ends the endless badge pulse of a track that offers an advertisement; the UpdateTexts call in
  // the next Show brings the offer back if it still applies.
  for (UpgradeButton* track : {damage.get(), level.get(), food.get()})
    if (track) track->ToggleRewarded(false);
  ShowGemPlus(false);
  SetEnabled(false);
  // Runs after the shrink, not before, because the canvas has to stay on for the shrink to be
  // seen.
  auto done = [this, doPlay] {
    if (canvas) canvas->SetEnabled(false);
    if (raycaster) raycaster->SetEnabled(false);
    if (Game* game = Game::active(); game && doPlay) game->Play();
  };
  for (Transform* part : Parts()) {
    if (!part) continue;
    // A growth still waiting in its delay would otherwise complete later and open the gate on a
    // hidden screen.
    Tweens::Kill(part);
    Tween shrink = Tweens::Scale(*part, 0.f, kShrinkTime).SetEase(Ease::InBack);
    // The shrinks share one duration, so the end of play's stands for the whole group.
    if (part == Of(play.get())) shrink.OnComplete(done);
  }
  // Without a play button no tween carries `done`, and the screen would stay on with the world
  // unstarted.
  if (!play) done();
}

// Unlike Hide it leaves the parts at whatever scale they had; Show puts them right.
void Upgrade::ForceHide() {
  // Nothing pending may open the input gate or start play afterwards.
  for (Transform* part : Parts())
    if (part) Tweens::Kill(part);
  SetEnabled(false);
  if (raycaster) raycaster->SetEnabled(false);
  if (canvas) canvas->SetEnabled(false);
}

void Upgrade::UpdateTexts() {
  for (UpgradeButton* track : {damage.get(), level.get(), food.get()})
    if (track) track->UpdateState();
}

void Upgrade::ShowGemPlus(bool show) {
  const Game* game = Game::active();
  const Info* info = game ? game->info.get() : nullptr;
  if (!info) return;
  if (info->gemPlus) info->gemPlus->SetActive(show);
  // Only x changes: the right edge moves from -60 with the plus to -15 without it, giving the
  // label 45 more units. The y offset is read back and kept.
  if (info->gemLabel)
    info->gemLabel->SetOffsetMax(
        Vec2(show ? kGemLabelRoom : kGemLabelEdge, info->gemLabel->offsetMax().y));
}

void Upgrade::ShowSkinPanel() {
  Click();
  if (Game* game = Game::active(); game && game->creatures) game->creatures->Show();
}

void Upgrade::ShowDailyReward() {
  Click();
  if (Game* game = Game::active(); game && game->dailyReward) game->dailyReward->Show();
}

void Upgrade::ShowAchievement() {
  if (Game* game = Game::active(); game && game->achievement) game->achievement->Show();
}

UpgradeButton* Upgrade::Track(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Damage:
      return damage.get();
    case UpgradeType::Level:
      return level.get();
    case UpgradeType::Food:
      return food.get();
  }
  // Reached for a number outside the enum, for instance one read from stored data.
  return nullptr;
}

// Each missing link, be it game, screen or track, ends in null, so callers have to test the
// result.
UpgradeButton* Upgrade::Active(UpgradeType type) {
  const Game* game = Game::active();
  Upgrade* upgrade = game ? game->upgrade.get() : nullptr;
  return upgrade ? upgrade->Track(type) : nullptr;
}

}  // namespace hatch
