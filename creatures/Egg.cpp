/*
 * Shows damage and food levels as decorations on an egg, and plays its hatching. SetDamage and
 * SetFood clamp a level to what the slots and skins can show, then hand it to Decorate, which
 * fills the slots one by one and upgrades them in further rounds. Hatch disables the component and
 * runs one timed sequence: shake, burst, rest, shrink, reset. The reset returns the fragments to
 * the places recorded in Awake, so that must run before the first hatch.
 */
#include "creatures/Egg.h"

#include <algorithm>
#include <cstddef>

#include "core/Data.h"
#include "core/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Egg, [](auto& f) {
  f("model", &Egg::model);
  f("parts", &Egg::parts);
  f("foodsSection", &Egg::foodsSection);
  f("damages", &Egg::damages);
  f("foods", &Egg::foods);
  f("damageSkins", &Egg::damageSkins);
  f("foodSkins", &Egg::foodSkins);
})

namespace {

constexpr Tweens::PunchDef kPunch{.vibrato = 1, .elasticity = 1.f};
constexpr float kPunchTime = 0.25f;
constexpr float kSlotPunch = 0.5f;
constexpr float kSectionPunch = 0.2f;
constexpr float kShellPunch = 0.1f;

// The wobble that invites play.
constexpr float kWobbleStrength = 5.f, kWobbleTime = 3.f;
constexpr Tweens::ShakeDef kWobble{.vibrato = 3, .randomness = 90.f, .fadeOut = true};

// The hatch: a shake, then the burst from just above the egg's foot.
constexpr float kShakeTime = 1.f;
constexpr float kShakeRotation = 15.f, kShakeScale = 0.15f;
constexpr Tweens::ShakeDef kShake{.vibrato = 5, .randomness = 90.f, .fadeOut = true};
constexpr Vec3 kBurstOffset{0.f, 0.5f, 0.f};
constexpr float kBurstForce = 250.f, kBurstRadius = 3.f;
constexpr float kDebrisRest = 2.f;  // fragments lie still this long after the burst
constexpr float kShrinkScale = 0.05f, kShrinkTime = 2.f;
constexpr float kResetWait = 2.5f;  // after the shrink starts

void PunchSlot(Transform& slot) {
  Tweens::Kill(&slot);
  Tweens::PunchScale(slot, Vec3(kSlotPunch), kPunchTime, kPunch);
}

// The highest level a track of `slots` with `skins` can show.
int Cap(std::size_t slots, std::size_t skins) {
  // Level 1 shows bare slots, hence the extra one: 3 slots with 2 skins reach level 7.
  return static_cast<int>(slots * skins) + 1;
}

void PlayHatchEffect(const Vec3& point) {
  if (Effect* effect = Effect::active()) effect->Hatch(point);
}

}  // namespace

void Egg::Awake() {
  positions.clear();
  // A missing part still gets an entry, so that positions and parts share the same indices.
  for (const Ref<Rigidbody>& part : parts)
    positions.push_back(part ? part->transform().localPosition() : Vec3(0.f));
}

void Egg::OnDestroy() {
  // The wobble loops without end and the sequence's callbacks capture this, so neither may outlive
  // the egg.
  Tweens::Kill(&transform());
  if (model) Tweens::Kill(model.get());
  seq.Kill();
}

void Egg::Show(bool active) {
  if (model) model->gameObject().SetActive(true);
  SetEnabled(active);
}

void Egg::SetDamage(int value) {
  const int cap = Cap(damages.size(), damageSkins.size());
  // Past the cap nothing new can be shown, so all slots punch together as feedback. Each is first
  // set back to full size, as an interrupted punch may have left it at another scale.
  if (value > cap) {
    for (const Ref<MeshRenderer>& slot : damages) {
      if (!slot) continue;
      slot->transform().SetLocalScale(Vec3(1.f));
      PunchSlot(slot->transform());
    }
    value = cap;
  }
  Decorate(damages, damageSkins, value, kDamageMax);
}

void Egg::SetFood(int value) {
  const int cap = Cap(foods.size(), foodSkins.size());
  // Unlike damage, food past its cap punches the whole section as one.
  if (value > cap) {
    if (foodsSection) {
      foodsSection->SetLocalScale(Vec3(1.f));
      Tweens::Kill(foodsSection.get());
      Tweens::PunchScale(*foodsSection, Vec3(kSectionPunch), kPunchTime, kPunch);
    }
    value = cap;
  }
  Decorate(foods, foodSkins, value, kFoodMax);
}

void Egg::Decorate(std::span<const Ref<MeshRenderer>> slots,
                   std::span<const Ref<MeshRenderer>> skins, int value, int max) {
  const int n = static_cast<int>(slots.size());
  if (n == 0) return;
  // Levels start at 1; anything lower shows as level 1 rather than reaching before slot 0.
  value = std::max(value, 1);
  // Each round of n levels gives the slots the next skin, from the first slot on. With 3 slots,
  // level 2 shows slot 0 in skin 0; level 6 gives b 5, index 2 and s 1, so slots 0 and 1 wear skin
  // 1 while slot 2 keeps skin 0.
  const int b = value - 1;
  const int index = b % n;
  const int s = b / n;
  for (int j = 0; j < n; ++j) {
    const Ref<MeshRenderer>& slot = slots[j];
    if (!slot) continue;
    const int skin = j < index ? s : std::max(s - 1, 0);
    if (skin < static_cast<int>(skins.size()) && skins[skin])
      slot->SetSharedMesh(skins[skin]->sharedMesh());
    slot->gameObject().SetActive(j < index || s > 0);
  }
  if (value == max) return;
  // The slot that changed last is the one before index. At index 0 a round has just been
  // completed, so it is the last slot: level 4 of 3 slots punches slot 2.
  const Ref<MeshRenderer>& changed = slots[index == 0 ? n - 1 : index - 1];
  if (changed) PunchSlot(changed->transform());
}

void Egg::PunchScale() {
  if (!model) return;
  // This also stops the endless wobble of an earlier call, so repeated calls do not stack loops.
  Tweens::Kill(model.get(), true);
  Tweens::PunchScale(*model, Vec3(kShellPunch), kPunchTime, kPunch);
  if (Data::world() > 0)
    Tweens::ShakeRotation(*model, kWobbleStrength, kWobbleTime, kWobble)
        .SetLoops(-1, LoopType::Restart);
}

void Egg::Hatch() {
  SetEnabled(false);
  // Taken once and copied into the callbacks, so both effects and the explosion share one point
  // even if the egg moves meanwhile.
  const Vec3 centre = transform().position() + kBurstOffset;
  // A second hatch replaces the first rather than bursting twice.
  seq.Kill();
  seq = Tweens::NewSequence();
  seq.AppendCallback([centre] { PlayHatchEffect(centre); });
  if (model) {
    seq.Append(Tweens::ShakeRotation(*model, kShakeRotation, kShakeTime, kShake))
        .Join(Tweens::ShakeScale(*model, kShakeScale, kShakeTime, kShake));
  } else {
    // Without a model the wait stands in for the shake, so the timing stays the same: burst at 1
    // s, shrink at 3 s, reset at 5.5 s.
    seq.AppendInterval(kShakeTime);
  }
  seq.AppendCallback([this, centre] { Burst(centre); })
      .AppendInterval(kDebrisRest)
      .AppendCallback([this] { Shrink(); })
      .AppendInterval(kResetWait)
      .AppendCallback([this] { ResetParts(); });
}

void Egg::Burst(const Vec3& centre) {
  if (model) model->gameObject().SetActive(false);
  PlayHatchEffect(centre);
  for (const Ref<Rigidbody>& part : parts) {
    if (!part) continue;
    part->gameObject().SetActive(true);
    // A kinematic body ignores forces, so this must come before the explosion.
    part->isKinematic = false;
    part->AddExplosionForce(kBurstForce, centre, kBurstRadius);
  }
  // Listeners run last, when the shell is hidden and the fragments are already flying.
  onBreak.Invoke();
}

void Egg::Shrink() {
  for (const Ref<Rigidbody>& part : parts) {
    if (!part) continue;
    // The callback holds its own reference and tests it, since the part may be gone two seconds
    // later.
    Tweens::Scale(part->transform(), kShrinkScale, kShrinkTime).OnComplete([part] {
      if (part) part->gameObject().SetActive(false);
    });
  }
}

void Egg::ResetParts() {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Ref<Rigidbody>& part = parts[i];
    if (!part) continue;
    part->gameObject().SetActive(false);
    part->isKinematic = true;
    // Resting, so the next burst starts from still.
    part->SetVelocity(Vec3(0.f));
    Transform& t = part->transform();
    // Position is restored from the record, but rotation and scale go to identity and 1, so
    // fragments must be authored that way.
    if (i < positions.size()) t.SetLocalPosition(positions[i]);
    t.SetLocalRotation(kIdentity);
    t.SetLocalScale(Vec3(1.f));
  }
}

}  // namespace hatch
