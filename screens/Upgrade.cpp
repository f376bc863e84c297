#include "screens/Upgrade.h"

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Upgrade, [](auto& f) {
  f("canvas", &Upgrade::canvas)("raycaster", &Upgrade::raycaster)(
      "globalProgress", &Upgrade::globalProgress)("level", &Upgrade::level)(
      "damage", &Upgrade::damage)("food", &Upgrade::food)("buttons", &Upgrade::buttons)(
      "achievement", &Upgrade::achievement)("skinPanel", &Upgrade::skinPanel)(
      "dailyReward", &Upgrade::dailyReward)("skinPanelIcon", &Upgrade::skinPanelIcon)(
      "play", &Upgrade::play)("lelelUp", &Upgrade::lelelUp)("magnet", &Upgrade::magnet);
})

void Upgrade::Awake() {
  ForceHide();
  if (play) play->onClick.AddListener([this] { Play(); });
}

void Upgrade::Show() {
  if (canvas) canvas->SetEnabled(true);
  SetEnabled(false);
  if (!play) return;
  Transform& button = play->transform();
  Tweens::Kill(&button);
  button.SetLocalScale(Vec3(1.f));
  if (Data::world() > 0) {
    SetEnabled(true);
    return;
  }
  button.SetLocalScale(Vec3(0.f));
  Tweens::Scale(button, 1.f, 0.25f).SetEase(Ease::OutBack).SetDelay(1.5f).OnComplete([this] {
    SetEnabled(true);
  });
}

void Upgrade::Play() {
  if (!enabled()) return;
  if (Effect* effect = Effect::active()) effect->Click();
  Hide(true);
}

void Upgrade::Hide(bool doPlay) {
  SetEnabled(false);
  auto done = [this, doPlay] {
    if (canvas) canvas->SetEnabled(false);
    if (Game* game = Game::active(); game && doPlay) game->Play();
  };
  if (!play) {
    done();
    return;
  }
  Tweens::Kill(&play->transform());
  Tweens::Scale(play->transform(), 0.f, 0.5f).SetEase(Ease::InBack).OnComplete(done);
}

void Upgrade::ForceHide() {
  SetEnabled(false);
  if (canvas) canvas->SetEnabled(false);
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
  return nullptr;
}

UpgradeButton* Upgrade::Active(UpgradeType type) {
  const Game* game = Game::active();
  Upgrade* upgrade = game ? game->upgrade.get() : nullptr;
  return upgrade ? upgrade->Track(type) : nullptr;
}

}  // namespace hatch
