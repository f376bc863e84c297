/*
 * Gives body parts their shared defaults: the base attack and swap only log an error, so a kind
 * that supports either overrides it. Growth is shown with tweens on the scale and on a material
 * property. TakeOrgan and ParkOrgan carry organs between bodies and the pool, the first setting
 * the mark that the second reads.
 */
#include "creatures/Organ.h"

#include "core/Pool.h"
#include "creatures/Character.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Organ, [](auto& f) {
  f("models", &Organ::models)("hit", &Organ::hit)("type", &Organ::type);
})

void Organ::Awake() {
  glow = MaterialPropertyBlock();
}

void Organ::Use(Character* owner) {
  character = owner;
}

void Organ::Attack(Sequence&, Transform&, float) {
  Log::Error("Organ " + gameObject().name + " has no attack aniamtion");
}

Organ* Organ::Replace(const Organ&) {
  Log::Error("Organ " + gameObject().name + " has no replace");
  return nullptr;
}

void Organ::Evolve() {
  // Older tweens on this transform end first, so two punches don't pull at the same scale.
  Tweens::Kill(&transform(), true);
  Tweens::PunchScale(transform(), Vec3(0.25f), 1.5f, {.vibrato = 3, .elasticity = 1.f});
  // Four half-pulses of 0.375 s each; an even count ends the yoyo back at 0.
  Glow(4, 1.5f);
}

void Organ::Glow(int loops, float duration) {
  // An older pulse would keep writing the same property block. `loops` divides the duration, so it
  // must be above zero.
  glowing.Kill();
  glowing = Tweens::Virtual(0.f, 1.f, duration / static_cast<float>(loops),
                            [this](float value) {
                              glow.SetFloat("_Glow", value);
                              for (const Ref<MeshRenderer>& model : models)
                                if (model) model->SetPropertyBlock(glow);
                            })
                .SetEase(Ease::InOutSine)
                .SetLoops(loops, LoopType::Yoyo)
                .SetLink(this);
}

Organ* TakeOrgan(const Organ& templ, Transform* parent) {
  Organ* organ = nullptr;
  if (Pool* pool = Pool::active()) {
    organ = pool->Get(&templ, parent);
  } else {
    organ = Instantiate(templ, parent);
    organ->gameObject().name = templ.gameObject().name;
  }
  organ->pooled = true;
  return organ;
}

void ParkOrgan(Organ& organ) {
  Pool* pool = Pool::active();
  if (pool && organ.pooled)
    pool->Put(&organ);
  else
    Destroy(&organ.gameObject());
}

}  // namespace hatch
