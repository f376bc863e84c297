/*
 * Turns a kill by a non-enemy into a timed payout and lets the same chest be used again. Kill
 * lowers the world's quota, runs the item's own Kill and builds one tween sequence, which calls
 * DropCoins once the lid is up. DropCoins sizes the payout from the boss wave's level and sends
 * pooled coins to random spots nearby. The sequence stays in opening_ so that Randomize can stop
 * it and restore the chest before its next use.
 */
#include "world/Treasure.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Character.h"
#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Treasure,
               [](auto& f) { f("door", &Treasure::door)("coinTemplate", &Treasure::coinTemplate); })

namespace {

constexpr float kLidTime = 0.5f;
constexpr float kLidAngle = 120.f;
constexpr float kOpenWait = 1.f;  // the lid stays open this long after the coins
constexpr float kShrink = 0.5f;

}  // namespace

Treasure::CoinDrop Treasure::Coins(int bossLevel) {
  // Integer division drops the remainders: level 400 gives 10 coins of 20, level 100 is raised to
  // 3 coins of 16, and level 2000 is held at 20 coins of 50.
  const int count = std::clamp(bossLevel / 40, 3, 20);
  return {count, bossLevel / 2 / count};
}

void Treasure::Awake() {
  Item::Awake();
  if (door) doorShut_ = door->localRotation();
}

void Treasure::Randomize() {
  // Tweens outlive a stay in the pool: an opening still running would shrink this chest.
  opening_.Kill();
  if (door) door->SetLocalRotation(doorShut_);
  // The place put it at its spot on the tile; only its size and turn are reset.
  transform().SetLocalScale(Vec3(1.f));
  transform().SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
  isOpen = false;
  Item::Randomize();
}

void Treasure::Kill(Character* source) {
  if ((source && source->type == Team::Enemy) || isOpen) return;
  if (World* world = Game::ActiveWorld()) {
    // The tile gives the slot back when it clears its items, so the maximum drops by one here to
    // keep an opened chest counted as used.
    if (type == ItemType::GemTreasure) --world->gemTreasureMax;
    if (type == ItemType::Treasure) --world->goldTreasureMax;
  }
  Item::Kill(source);
  isOpen = true;
  opening_ = Tweens::NewSequence();
  Sequence& open = opening_;
  open.SetLink(this);
  if (door)
    open.Append(Tweens::RotateLocalBy(*door, Vec3(-kLidAngle, 0.f, 0.f), kLidTime)
                    .SetEase(Ease::InOutBack));
  open.AppendCallback([this] { DropCoins(); }).AppendInterval(kOpenWait);
  if (door)
    open.Append(
        Tweens::RotateLocalBy(*door, Vec3(kLidAngle, 0.f, 0.f), kLidTime).SetEase(Ease::InOutBack));
  open.Append(Tweens::Scale(transform(), 0.f, kShrink).SetEase(Ease::InBack));
  open.OnComplete([this] { isOpen = false; });
}

Coin* Treasure::TakeCoin() {
  Pool* pool = Pool::active();
  if (!pool || !coinTemplate) return nullptr;
  // The coin becomes a sibling of the chest, not a child, so the chest's shrinking does not scale
  // it.
  Coin* coin = pool->Get(coinTemplate.get(), transform().parent());
  coin->transform().SetPosition(transform().position());
  return coin;
}

Vec3 Treasure::LandingPoint() const {
  Random& random = *Device::Current().random;
  const float angle = glm::radians(random.Range(0.f, 360.f));
  const float distance = random.Range(1.f, 3.f);
  return transform().position() + Vec3(std::sin(angle), 0.f, std::cos(angle)) * distance;
}

void Treasure::DropCoins() {
  const World* world = Game::ActiveWorld();
  if (!world) return;
  Achievement::AddValue(1, TaskType::Treasure);
  const CoinDrop drop = Coins(world->GetWaveLevel(2));
  for (int i = 0; i < drop.count; ++i)
    if (Coin* coin = TakeCoin()) coin->Drop(drop.value, LandingPoint());
}

}  // namespace hatch
