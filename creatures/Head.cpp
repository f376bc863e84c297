/*
 * Turns the head and eyes toward the character's heading each frame, and moves a separate pivot
 * for nods, bites and thrusts. Because turning writes the head's own transform and gestures write
 * the pivot, the two can run together. Gestures restart the pivot from rest and give way to a
 * running attack, while attacks only add timed tweens to a sequence the caller owns. Replace moves
 * the horns, the current pose and the creature's link to a new head before the old one is parked.
 */
#include "creatures/Head.h"

// Index: creation and wiring · eyes · turning · gestures · bite and thrust · replacing.

#include <string>

#include "core/Pool.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "world/Food.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Head, [](auto& f) {
  f("pivot", &Head::pivot)("detect", &Head::detect)("eyeTypes", &Head::eyeTypes, AssetName::Mesh)(
      "eyes", &Head::eyes)("jaws", &Head::jaws)("hornPlaces", &Head::hornPlaces)("horns",
                                                                                 &Head::horns);
})

// ---- creation and wiring ----------------------------------------------------------

void Head::Awake() {
  Organ::Awake();
  // Starting from the authored world angles keeps x and z as they were, since LateUpdate changes
  // only y.
  angles = transform().eulerAngles();
  if (!eyes.empty() && eyes.front()) eyeAngles = eyes.front()->localEulerAngles();
}

void Head::Use(Character* owner) {
  Organ::Use(owner);
  if (detect) detect->owner = owner;
  // Comes after the base call has taken the owner, because the choice of mesh depends on the
  // character's team.
  SetEyes();
}

// ---- eyes -------------------------------------------------------------------------

void Head::SetEyes() {
  const bool old = World::oldEyes();
  const bool enemy = character && character->type == Team::Enemy;
  const std::size_t index = old ? 2 : enemy ? 1 : 0;
  for (const Ref<Transform>& eye : eyes) {
    if (!eye) continue;
    // With too few eyeTypes the eye keeps the mesh it already has.
    if (auto* renderer = eye->GetComponent<MeshRenderer>(); renderer && index < eyeTypes.size())
      renderer->mesh = eyeTypes[index];
    // Old-style eyes point outward from the head's centre and then stay fixed to it, which is why
    // LateUpdate and LookForward return before touching them.
    if (old) eye->SetForward(eye->position() - transform().position());
  }
}

// ---- turning ----------------------------------------------------------------------

void Head::LateUpdate() {
  if (!character || !character->enabled()) return;
  const float heading = character->directionAngle();
  // The head eases toward the heading over roughly 0.1 s, while the eyes below take the heading at
  // once and so lead the turn.
  angles.y =
      SmoothDampAngle(angles.y, heading, angleVelocity, 0.1f, kUnlimitedSpeed, Time::deltaTime());
  transform().SetEulerAngles(angles);
  if (World::oldEyes()) return;
  for (const Ref<Transform>& eye : eyes)
    if (eye) eye->SetEulerAngles(Vec3(eyeAngles.x, heading, eyeAngles.z));
}

// Head and pivot ease back over half a second, but the eyes snap. Running tweens on both
// transforms are killed first so that they don't compete with the new ones.
void Head::LookForward() {
  Tweens::Kill(&transform());
  Tweens::RotateLocal(transform(), kIdentity, 0.5f).SetEase(Ease::InOutSine);
  if (pivot) {
    Tweens::Kill(pivot.get());
    Tweens::RotateLocal(*pivot, kIdentity, 0.5f).SetEase(Ease::InOutSine);
  }
  if (World::oldEyes()) return;
  for (const Ref<Transform>& eye : eyes)
    if (eye) eye->SetLocalEulerAngles(Vec3(eyeAngles.x, 0.f, eyeAngles.z));
}

// Grows one horn at each place that resolves. A second call appends another set, because existing
// horns are not removed.
void Head::AddHorns(const Horn& templ) {
  for (const Ref<Transform>& place : hornPlaces) {
    if (!place) continue;
    auto* horn = static_cast<Horn*>(TakeOrgan(templ, place.get()));
    horn->transform().SetLocalScale(Vec3(1.f));
    horn->transform().SetLocalPosition(Vec3(0.f));
    horn->transform().SetLocalRotation(kIdentity);
    horn->head = this;
    horns.emplace_back(horn);
  }
}

// ---- gestures ---------------------------------------------------------------------

bool Head::ResetForGesture() {
  // An attack sequence drives the same pivot, so a gesture started now would disturb it.
  if (!pivot || (character && character->isAttacking)) return false;
  Tweens::Kill(pivot.get());
  // A yoyo tween returns to where it began, so starting from a half-finished nod would leave the
  // head tilted.
  pivot->SetLocalEulerAngles(Vec3(0.f));
  return true;
}

void Head::Eat() {
  if (!ResetForGesture()) return;
  // Four passes of 0.1 s make two nods in 0.4 s, the same time the jaws take for their two
  // openings.
  Tweens::RotateLocal(*pivot, Euler(-25.f, 0.f, 0.f), 0.1f)
      .SetEase(Ease::InOutSine)
      .SetLoops(4, LoopType::Yoyo);
  Jaws(0.5f, 2, 0.4f);
}

void Head::EatWrong() {
  if (!ResetForGesture()) return;
  // A roll to the side instead of a nod: four passes of 0.15 s last 0.6 s, as long as the single
  // jaw opening.
  Tweens::RotateLocal(*pivot, Euler(0.f, 0.f, -25.f), 0.15f)
      .SetEase(Ease::InOutSine)
      .SetLoops(4, LoopType::Yoyo);
  Jaws(0.75f, 1, 0.6f);
}

void Head::Jaws(float power, int count, float duration) {
  for (const Ref<Jaw>& jaw : jaws)
    if (jaw) jaw->Open(power, count, duration);
}

// ---- bite and thrust --------------------------------------------------------------

Vec3 Head::LocalToward(const Transform& target) const {
  const Vec3 to = target.position() - transform().position();
  const float length = glm::length(to);
  if (length < 1e-5f) return Vec3(0.f);
  return transform().InverseTransformDirection(to / length);
}

// Adds a bite in three equal parts. For a duration of 0.6 the pivot draws back until 0.2, lunges
// until 0.4 and is home at 0.6, looking first above and then below the head's height. Direction
// and aim are taken once, here, so a target that moves later is not followed.
void Head::Attack(Sequence& sequence, Transform& target, float duration) {
  if (!pivot) return;
  const float t = duration;
  const Vec3 v = LocalToward(target);
  const Vec3 aim = target.position();
  const float y = transform().position().y;
  Transform& p = *pivot;
  sequence.Insert(0.f, Tweens::MoveLocal(p, -0.25f * v, t / 3.f).SetEase(Ease::InOutSine))
      .Insert(t / 3.f, Tweens::MoveLocal(p, 0.25f * v, t / 3.f).SetEase(Ease::InSine))
      .Insert(2.f * t / 3.f, Tweens::MoveLocal(p, Vec3(0.f), t / 3.f).SetEase(Ease::InOutSine))
      .Insert(0.f,
              Tweens::LookAt(p, Vec3(aim.x, y + 0.5f, aim.z), t / 3.f).SetEase(Ease::InOutSine))
      .Insert(t / 3.f,
              Tweens::LookAt(p, Vec3(aim.x, y - 0.5f, aim.z), t / 3.f).SetEase(Ease::InSine))
      .Insert(2.f * t / 3.f, Tweens::RotateLocal(p, kIdentity, t / 3.f).SetEase(Ease::InOutSine))
      .InsertCallback(0.f, [head = Ref<Head>(this), t] {
        // Opening and shutting take two thirds of the duration, so the jaws close just as the
        // lunge ends.
        if (head) head->Jaws(1.f, 1, 2.f * t / 3.f);
      });
}

// Same three parts as Attack, but with a draw back twice as long, the jaws left alone and the gaze
// kept low throughout, which presents the horns. The lunge direction is fixed here, while the look
// point follows the target.
void Head::HornAttack(Sequence& sequence, Transform& target, float duration) {
  if (!pivot) return;
  const float t = duration;
  const float d = t / 3.f;
  const Vec3 v = LocalToward(target);
  const float y = transform().position().y;
  Transform& p = *pivot;
  Ref<Transform> aimAt = &target;
  // Builds a function that gives a look point under the target, measured down from the head's
  // height at the start. It holds a Ref because the target may be gone by the time it is called.
  auto below = [aimAt, y](float drop) {
    return [aimAt, y, drop] {
      const Vec3 at = aimAt ? aimAt->position() : Vec3(0.f);
      return Vec3(at.x, y - drop, at.z);
    };
  };
  sequence.Insert(0.f, Tweens::MoveLocal(p, -0.5f * v, d).SetEase(Ease::InOutSine))
      .Insert(d, Tweens::MoveLocal(p, 0.25f * v, d).SetEase(Ease::InSine))
      .Insert(2.f * t / 3.f, Tweens::MoveLocal(p, Vec3(0.f), d).SetEase(Ease::InOutSine))
      .Insert(0.f, Tweens::LookAtFollowing(p, below(4.f), d).SetEase(Ease::InOutSine))
      .Insert(d, Tweens::LookAtFollowing(p, below(2.f), d).SetEase(Ease::InSine))
      .Insert(2.f * t / 3.f, Tweens::RotateLocal(p, kIdentity, d).SetEase(Ease::InOutSine));
}

// ---- replacing --------------------------------------------------------------------

Organ* Head::Replace(const Organ& templ) {
  const auto* headTemplate = dynamic_cast<const Head*>(&templ);
  if (!headTemplate) return Organ::Replace(templ);
  auto* fresh = static_cast<Head*>(TakeOrgan(*headTemplate, transform().parent()));
  // Pose and smoothed angles carry over, so the new head continues the turn from the same place
  // instead of jumping.
  fresh->transform().SetLocalEulerAngles(transform().localEulerAngles());
  fresh->transform().SetLocalPosition(transform().localPosition());
  fresh->transform().SetLocalScale(transform().localScale());
  fresh->character = character;
  fresh->angles = angles;
  if (character && character->creature) character->creature->head = fresh;
  for (std::size_t i = 0; i < horns.size(); ++i) {
    Horn* horn = horns[i].get();
    if (!horn) continue;
    // Horns match places by index. With three horns and two places, the third horn goes onto the
    // head itself.
    Transform* place = i < fresh->hornPlaces.size() ? fresh->hornPlaces[i].get() : nullptr;
    if (!place) {
      // Kept on the new head rather than lost with the old one.
      Log::Error("Head " + fresh->gameObject().name + " has no horn place " + std::to_string(i) +
                 " for the horns it takes over; give it as many hornPlaces as the old head");
      place = &fresh->transform();
    }
    horn->transform().SetParent(place, false);
    horn->head = fresh;
    fresh->horns.emplace_back(horn);
  }
  if (detect) detect->Clear();
  // The horns now belong to the new head, so the old one must not keep listing them when it is
  // parked.
  horns.clear();
  Pool* pool = Pool::active();
  // Food still hanging under the old head moves to the pool first, or it would be parked along
  // with the head.
  for (Food* food : gameObject().GetComponentsInChildren<Food>(true))
    if (pool) food->transform().SetParent(&pool->transform());
  ParkOrgan(*this);
  return fresh;
}

}  // namespace hatch
