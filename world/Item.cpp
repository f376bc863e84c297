#include "world/Item.h"

#include "creatures/Character.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Item, [](auto& f) {
  f("type", &Item::type)("coll", &Item::coll)("model", &Item::model)("foods", &Item::foods)(
      "hasInsects", &Item::hasInsects)("damage", &Item::damage)("obstacleIndex",
                                                                &Item::obstacleIndex);
})

namespace {

constexpr float kReleaseTime = 0.5f;  // all pieces are on their way within this
constexpr float kPunchTime = 0.25f;

}  // namespace

void Item::TakeDamage(Character* source, const Vec3& point) {
  if (!alive()) return;
  Entity::TakeDamage(source, point);
  if (model) {
    Tweens::Kill(model.get(), true);
    Tweens::PunchRotation(*model, Device::Current().random->OnUnitSphere() * 8.f, kPunchTime,
                          {.vibrato = 3, .elasticity = 1.f});
  }
  if (source && source->level && damage != 0) source->level->Add(-damage);
}

void Item::Kill(Character* source) {
  if (coll) coll->SetEnabled(false);
  if (source && !hasInsects) ReleaseFood(*source);
  for (const Ref<MeshRenderer>& renderer : models)
    if (renderer) renderer->gameObject().SetActive(false);
  Entity::Kill(source);
}

void Item::ReleaseFood(Character& eater) {
  const float n = static_cast<float>(foods.size());
  for (size_t j = 0; j < foods.size(); ++j) {
    Food* food = foods[j].get();
    if (!food || !food->gameObject().activeInHierarchy() || !food->enabled()) continue;
    StartRoutine(Release(food, &eater, static_cast<float>(j) * kReleaseTime / n));
  }
}

Routine Item::Release(Ref<Food> food, Ref<Character> eater, float delay) {
  co_await Wait(delay);
  if (food && eater) food->Collect(*eater);
}

}  // namespace hatch
