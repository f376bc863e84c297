#include "world/Coin.h"

#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/device/Device.h"
#include "platform/tween/TransformTweens.h"

namespace hatch {

HATCH_REGISTER(Coin, [](auto& f) { f("type", &Coin::type); })

namespace {

constexpr float kHop = 0.25f;       // seconds of the hop out, and of the flight in
constexpr float kHopDelay = 0.25f;  // the largest random wait before the hop
constexpr float kHopHeight = 2.f;

}  // namespace

Currency* Coin::wallet() const {
  Game* game = Game::active();
  Info* info = game ? game->info.get() : nullptr;
  if (!info) return nullptr;
  return (type == CurrencyType::Gems ? info->gems : info->money).get();
}

void Coin::Drop(int count, const Vec3& position) {
  const float delay = Device::Current().random->Range(0.f, kHopDelay);
  Tweens::Jump(transform(), position, kHop, {.height = kHopHeight, .jumps = 1})
      .SetEase(Ease::OutBack)
      .SetDelay(delay)
      .SetLink(this)
      .OnComplete([this, count] { FlyToPlayer(count); });
}

void Coin::FlyToPlayer(int count) {
  const Player* player = Game::ActivePlayer();
  // Where the player stands now: a player that runs on is not followed.
  const Vec3 target = player ? player->transform().position() : transform().position();
  Tweens::Move(transform(), target, kHop)
      .SetEase(Ease::InBack)
      .SetDelay(kHop)
      .SetLink(this)
      .OnComplete([this, count] { Pay(count); });
}

void Coin::Pay(int count) {
  if (Currency* currency = wallet()) {
    currency->Add(count);
    if (Player* player = Game::ActivePlayer(); player && player->currencyDelta) {
      player->currencyDelta->prefix = currency->icon;
      player->currencyDelta->Show(count);
    }
  }
  if (Pool* pool = Pool::active()) pool->Put(this);
}

}  // namespace hatch
