/*
 * Readies an item for its tile, reacts to hits and bumps, and breaks it. Randomize undoes what
 * Kill did: it turns the collider, models and idle effect back on, refills health and brings food
 * back. Kill starts one delayed routine per active piece, and each routine ends in Food::Collect,
 * which does the flying and feeding. The tweens here act on `model`, not on the item's own
 * transform.
 */
#include "world/Item.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Character.h"
#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Item, [](auto& f) {
  f("type", &Item::type)("coll", &Item::coll)("model", &Item::model)("foods", &Item::foods)(
      "hasInsects", &Item::hasInsects)("damage", &Item::damage)(
      "obstacleIndex", &Item::obstacleIndex)("effect", &Item::effect);
})

namespace {

constexpr float kReleaseTime = 0.5f;  // all pieces are on their way within this
constexpr float kPunchTime = 0.25f;
constexpr float kHitPunch = 8.f;   // degrees, when bitten
constexpr float kBumpPunch = 4.f;  // degrees, when bumped into

constexpr int kBiomCap = 15;  // obstacles stop hardening after the 16th biome

bool IsObstacle(ItemType type) {
  return (type & (ItemType::FoodObstacle | ItemType::FoodBigObstacle | ItemType::Obstacle)) !=
         ItemType::None;
}

}  // namespace

void Item::Randomize() {
  if (coll) coll->SetEnabled(true);
  for (const Ref<MeshRenderer>& renderer : models)
    if (renderer) renderer->gameObject().SetActive(true);
  for (const Ref<Food>& food : foods)
    if (food) food->gameObject().SetActive(false);
  if (IsObstacle(type)) {
    const World* world = Game::ActiveWorld();
    SetObstacleHealth(world && world->isBonus);
  }
  // Must follow the obstacle step above, which may just have changed `healthMax`.
  if (health) health->Set(healthMax, healthMax);
  Random& random = *Device::Current().random;
  if (model) {
    model->SetLocalScale(Vec3(random.Range(0.9f, 1.1f)));
    model->SetLocalRotation(Euler(0.f, random.Range(0.f, 360.f), 0.f));
  }
  int m = static_cast<int>(foods.size());
  // The draw shortens the count, so pieces are left out from the end of the list. A lone piece
  // skips the draw and stays.
  if (m > 1) m -= random.Range(0, 2);
  for (int j = 0; j < static_cast<int>(foods.size()); ++j) {
    if (!foods[j]) continue;
    foods[j]->gameObject().SetActive(j < m);
    foods[j]->Randomize();
  }
  if (effect) effect->Play();
}

void Item::SetObstacleHealth(bool isBonus) {
  // Integer division gives three worlds per step. World 7 gives b = 2, so rank 1 has 6 * 2 + 4 *
  // (1 * 2 + 1) = 24 health, a big food obstacle 48, and a bonus world halves either.
  const int b = std::min(Data::world() / 3, kBiomCap);
  healthMax = (biomStep * b + obstacleStep * (obstacleIndex * (b / 2 + 1) + 1)) *
              (type == ItemType::FoodBigObstacle ? 2 : 1);
  if (isBonus) healthMax = std::max(healthMax / 2, 1);
}

void Item::TakeDamage(Character* source, const Vec3& point) {
  if (!alive()) return;
  Entity::TakeDamage(source, point);
  if (model) {
    // Ends a wobble still running, so two punches never turn the model at once.
    Tweens::Kill(model.get(), true);
    Tweens::PunchRotation(*model, Device::Current().random->OnUnitSphere() * kHitPunch, kPunchTime,
                          {.vibrato = 3, .elasticity = 1.f});
  }
  if (source && source->level && damage != 0) source->level->Add(-damage);
}

void Item::OnCollisionEnter(const Collision&) {
  if (!alive() || !model) return;
  Tweens::Kill(model.get(), true);
  Tweens::PunchRotation(*model, Device::Current().random->OnUnitSphere() * kBumpPunch, kPunchTime,
                        {.vibrato = 1, .elasticity = 1.f});
}

void Item::Kill(Character* source) {
  if (coll) coll->SetEnabled(false);
  // Comes before the models are hidden: a piece parented under one of them would then be inactive
  // in the hierarchy, and ReleaseFood would skip it.
  if (source && !hasInsects) ReleaseFood(*source);
  for (const Ref<MeshRenderer>& renderer : models)
    if (renderer) renderer->gameObject().SetActive(false);
  if (effect) effect->Stop();
  Entity::Kill(source);
}

void Item::ReleaseFood(Character& eater) {
  const float n = static_cast<float>(foods.size());
  for (size_t j = 0; j < foods.size(); ++j) {
    Food* food = foods[j].get();
    if (!food || !food->gameObject().activeInHierarchy() || !food->enabled()) continue;
    // Four pieces leave at 0, 0.125, 0.25 and 0.375 seconds. A skipped piece still uses up its
    // slot, since the delay follows the list index.
    StartRoutine(Release(food, &eater, static_cast<float>(j) * kReleaseTime / n));
  }
}

// The references are taken by value so that the coroutine keeps its own copies across the wait.
Routine Item::Release(Ref<Food> food, Ref<Character> eater, float delay) {
  co_await Wait(delay);
  if (food && eater) food->Collect(*eater);
}

}  // namespace hatch
