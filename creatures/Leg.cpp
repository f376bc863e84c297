/*
 * Keeps a foot planted while the body moves on, and swings it forward when it lags too far behind.
 * FrameUpdate decides when to step and tells the IK chain where the foot is; Step and Attack move
 * the foot with tweens. The flags isLanded and isAttacking decide who controls the chain's end: a
 * planted foot holds its last landing point, and in every other state the end follows the foot.
 * Both flags must be restored when a motion finishes or is cut short, or the limb stops stepping.
 */
#include "creatures/Leg.h"

// Index: creation and activation · per-frame stepping · the step · the kick · mirror and swap.

#include <algorithm>
#include <string>
#include <utility>

#include "creatures/Character.h"
#include "creatures/Chest.h"
#include "creatures/Creature.h"
#include "platform/assets/AuthoredProblem.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Leg, [](auto& f) {
  f("segment", &Leg::segment)("ik", &Leg::ik)("hint", &Leg::hint)("anchor", &Leg::anchor)(
      "foot", &Leg::foot)("opposite", &Leg::opposite)("step", &Leg::step)(
      "stepShift", &Leg::stepShift)("segmentShift", &Leg::segmentShift)(
      "footHeight", &Leg::footHeight)("footForward", &Leg::footForward)(
      "isMirrored", &Leg::isMirrored)("isMirrorFoot", &Leg::isMirrorFoot)(
      "isMirrorLeg", &Leg::isMirrorLeg)("armCanStep", &Leg::armCanStep);
})

namespace {

Vec3 Flat(Vec3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

// ---- creation and activation --------------------------------------------------------

bool Leg::Steps() const {
  return type == OrganType::Leg || (type == OrganType::Arm && armCanStep);
}

void Leg::Awake() {
  Segment::Awake();
  // A limb without its chain or its points would only stand frozen: say what is missing.
  if (!ik || !ik->IsComplete())
    ReportAuthored(*this, "ik",
                   "a limb needs an IK chain with count + 1 joints and count lengths and "
                   "weights; add an IK component on its hip and name it here");
  const std::pair<const Ref<Transform>&, const char*> points[] = {
      {hint, "hint"}, {anchor, "anchor"}, {foot, "foot"}};
  for (const auto& [point, field] : points)
    if (!point) ReportAuthored(*this, field, "must name a child of the limb");
}

void Leg::OnEnable() {
  if (ik) ik->SetEnabled(true);
  // A step cut off by OnDisable may have left this false, which would block further steps.
  isLanded = true;
  isAttacking = false;
  // Step puts the foot at footTarget first, so without this it could jump to an old landing point.
  if (foot) footTarget = foot->position();
}

void Leg::OnDisable() {
  if (ik) ik->SetEnabled(false);
  if (foot) Tweens::Kill(foot.get());
}

void Leg::Use(Character* owner) {
  Segment::Use(owner);
  if (Steps()) Step();
}

// ---- per-frame stepping -----------------------------------------------------------

void Leg::FrameUpdate() {
  if (!character || !character->alive) return;
  Follow();
  // Each reference checked once: the frame's stepping destroys none of them.
  IK* const chain = ik.get();
  Transform* const footPoint = foot.get();
  Transform* const anchorPoint = anchor.get();
  if (!chain || !footPoint || !anchorPoint) return;
  if (Transform* knee = hint.get()) chain->hint = knee->position();
  const Transform& self = transform();
  // footForward turns the foot toward or away from the limb's right; Mirror negates it for the
  // other side.
  chain->forward = self.forward() + footForward * self.right();
  if (isLanded && !isAttacking && Steps()) {
    const Vec3 toFoot = footTarget - anchorPoint->position();
    const float d = glm::length(Vec2(toFoot.x, toFoot.z));
    const Vec3 direction = character->direction;
    const float m = glm::length(direction);
    const float reach = step * chain->length;
    // The limit grows with the length m of the direction. At m = 1 a foot steps on its own beyond
    // 1.2 reaches, but already beyond 0.8 if it is behind the movement and the opposite foot is
    // down, which makes the legs alternate. At m = 0 both limits are 0.6.
    if (d > (0.6f * m + 0.6f) * reach) {
      Step();
    } else if (d > (0.2f * m + 0.6f) * reach && glm::dot(Flat(toFoot), direction) <= 0.f &&
               opposite && opposite->isLanded) {
      Step();
    }
    // Leaves the chain's end where it was, which holds the foot still on the ground while the body
    // moves.
    return;
  }
  chain->end = footPoint->position();
}

// ---- the step -------------------------------------------------------------------

void Leg::Step() {
  if (!foot || !anchor || !ik || !character) return;
  // The foot's transform travels with the body while planted, so it returns to its ground point
  // before the swing starts.
  foot->SetPosition(footTarget);
  const float m = glm::length(character->direction);
  // Measured at authoring scale because the swing is in local space. Standing still gives 0.3 of a
  // full stride, m = 1 the whole of it.
  const float stride = (0.7f * m + 0.3f) * step * ik->baseLength;
  const float speed = character->moveSpeed();
  // The time the body needs to cover one step: step 0.5, length 2 and speed 4 give 0.25 s. The
  // swing takes three quarters of that and the landing the rest.
  const float t = speed > 0.f ? step * ik->length / speed : 0.f;
  constexpr float w = 0.75f;

  if (segment) {
    const Vec3 knee = hint ? hint->localPosition() : Vec3(0.f);
    const float kneeLength = glm::length(knee);
    const Vec3 away = kneeLength < 1e-5f ? Vec3(0.f) : knee / kneeLength;
    // Shifts the carrying segment away from the knee during the swing, starting from its present
    // shift so that it doesn't jump.
    const Vec3 from = segment->shiftForward;
    const Vec3 to = -(segmentShift * stride) * away;
    Ref<Segment> chest = segment;
    Tweens::Virtual(0.f, 1.f, w * t, [chest, from, to](float v) {
      if (chest) chest->shiftForward = from + (to - from) * std::clamp(v, 0.f, 1.f);
    }).SetEase(Ease::InOutSine);
  }

  isLanded = false;
  Ref<Leg> self = this;
  // The swing is local, so it keeps up with the moving body. The landing that follows is in world
  // space, toward a fixed point on the ground.
  Tweens::MoveLocal(*foot, anchor->localPosition() + Vec3(0.f, 0.f, w * stride), w * t)
      .SetEase(Ease::Linear)
      .OnComplete([self, stride, t] {
        if (!self) return;
        Leg& leg = *self;
        // Adds the last quarter of the stride, converted to world size by the chain's scale.
        leg.footTarget =
            leg.foot->position() + (1.f - w) * leg.ik->scale * stride * leg.transform().forward();
        leg.footTarget.y = leg.footHeight;
        RaycastHit hit;
        const Vec3 from(leg.footTarget.x, 2.f + leg.footHeight, leg.footTarget.z);
        // The ray starts 2 above the foot's standing height and reaches 3 below it. If it hits
        // nothing, the foot lands at footHeight.
        if (Physics::Raycast(from, Vec3(0.f, -1.f, 0.f), 5.f, "Default", hit))
          leg.footTarget = hit.point + Vec3(0.f, leg.footHeight, 0.f);
        Tweens::Move(*leg.foot, leg.footTarget, (1.f - w) * t)
            .SetEase(Ease::Linear)
            .OnComplete([self] {
              if (!self) return;
              // FrameUpdate stops following the foot once it has landed, so the end must be set to
              // the landing point here.
              self->ik->end = self->footTarget;
              self->isLanded = true;
            });
      });
}

// ---- the kick -------------------------------------------------------------------

void Leg::Attack(Sequence& sequence, Transform& target, float duration) {
  if (!foot) return;
  const float d = duration / 3.f;
  const Vec3 f = foot->position();
  const Vec3 t = target.position();
  const Vec3 h = hint ? hint->position() : f;
  // Along one axis, with the foot at 0 and the target at 4, the foot draws back to -1 and then
  // strikes to 3, stopping short of the target. The middle point lies halfway to the knee and
  // shapes the arc.
  const Vec3 p0(1.25f * f.x - 0.25f * t.x, 0.5f, 1.25f * f.z - 0.25f * t.z);
  const Vec3 p1 = (f + h) / 2.f;
  const Vec3 p2(0.25f * f.x + 0.75f * t.x, 0.5f, 0.25f * f.z + 0.75f * t.z);
  const Vec3 arc[] = {p0, p1, p2};  // the path keeps its own copy
  // Kept in local space, so the foot returns to its place on the limb even if the body has moved
  // meanwhile.
  const Vec3 rest = foot->localPosition();
  isAttacking = true;
  Ref<Leg> self = this;
  sequence.Insert(0.f, Tweens::Move(*foot, p0, d).SetEase(Ease::InOutSine))
      .Insert(d, Tweens::Path(*foot, arc, d, 10).SetEase(Ease::InSine))
      .Insert(2.f * d, Tweens::MoveLocal(*foot, rest, d).SetEase(Ease::InOutSine))
      .InsertCallback(duration, [self, rest] {
        if (!self) return;
        self->isAttacking = false;
        Tweens::Kill(self->foot.get(), true);
        self->foot->SetLocalPosition(rest);
      });
  // A sequence killed early may never reach the callback above, and the limb would then stay
  // marked as attacking.
  sequence.OnKill([self] {
    if (self) self->isAttacking = false;
  });
}

// ---- mirror and swap ------------------------------------------------------------

void Leg::Mirror() {
  // A toggle: a second call restores the first side. Only direct children are moved across, and
  // model scales are flipped only where the flags ask for it.
  isMirrored = !isMirrored;
  Transform& self = transform();
  auto flipX = [](Transform& t) {
    Vec3 p = t.localPosition();
    p.x = -p.x;
    t.SetLocalPosition(p);
  };
  flipX(self);
  for (int i = 0; i < self.childCount(); ++i) flipX(*self.GetChild(i));
  footForward = -footForward;
  auto flipScale = [](const Ref<MeshRenderer>& renderer) {
    if (!renderer) return;
    Vec3 s = renderer->transform().localScale();
    s.x = -s.x;
    renderer->transform().SetLocalScale(s);
  };
  if (isMirrorFoot && !models.empty()) flipScale(models.back());
  if (isMirrorLeg && !models.empty()) flipScale(models.front());
}

void Leg::SetStepShift(float shift) {
  stepShift = shift;
  if (!anchor || !ik) return;
  Vec3 p = anchor->localPosition();
  // The shift is a fraction of the chain's length at authoring scale: 0.2 on a length of 1.5 puts
  // the anchor 0.3 forward.
  p.z = shift * ik->baseLength;
  anchor->SetLocalPosition(p);
}

Organ* Leg::Replace(const Organ& templ) {
  const auto* legTemplate = dynamic_cast<const Leg*>(&templ);
  if (!legTemplate) return Organ::Replace(templ);
  auto* fresh = static_cast<Leg*>(TakeOrgan(*legTemplate, transform().parent()));
  fresh->segment = segment;
  // The chest refers to its limbs by side, so whichever side held this leg must now point to the
  // new one.
  if (auto* chest = dynamic_cast<Chest*>(segment.get())) {
    if (chest->left == this) chest->left = fresh;
    if (chest->right == this) chest->right = fresh;
  }
  if (connect) fresh->Connect(*connect, positionDelta, forwardDelta);
  fresh->opposite = opposite;
  // The link runs both ways; otherwise the other leg would go on checking the parked one before
  // stepping.
  if (opposite) opposite->opposite = fresh;
  // Mirror toggles, so it runs only when the new leg is on the wrong side.
  if (fresh->isMirrored != isMirrored) fresh->Mirror();
  ParkOrgan(*this);
  return fresh;
}

}  // namespace hatch
