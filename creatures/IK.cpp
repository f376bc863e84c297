/*
 * Poses a chain of joints in one pass, without iterating, from the end point and knee hint its leg
 * supplies. LateUpdate runs the leg first so both are current, then Solve turns the hip, pitches
 * the joints from root to foot and aims the last bone and the foot. An incomplete chain is left
 * unposed.
 */
#include "creatures/IK.h"

#include <algorithm>
#include <cmath>

#include "creatures/Leg.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(IK, [](auto& f) {
  f("count", &IK::count)("joints", &IK::joints)("lengths", &IK::lengths)(
      "baseLength", &IK::baseLength)("weights", &IK::weights)("baseScale", &IK::baseScale);
})

bool IK::IsComplete() const {
  if (count < 1 || joints.size() != static_cast<std::size_t>(count) + 1) return false;
  if (lengths.size() != static_cast<std::size_t>(count)) return false;
  if (weights.size() != static_cast<std::size_t>(count)) return false;
  return std::all_of(joints.begin(), joints.end(), [](const Ref<Transform>& j) { return !!j; });
}

void IK::Awake() {
  leg_ = GetComponentInParent<Leg>();
  targets.assign(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.f));
}

void IK::UpdateLengths() {
  lengths.assign(static_cast<std::size_t>(std::max(count, 0)), 0.f);
  baseLength = 0.f;
  for (int i = 0; i < count && i + 1 < static_cast<int>(joints.size()); ++i) {
    lengths[i] = glm::distance(joints[i]->position(), joints[i + 1]->position());
    baseLength += lengths[i];
  }
  // Solve divides the current scale by this one, so lengths measured now stay right when the
  // creature grows.
  baseScale = transform().lossyScale().x;
}

void IK::LateUpdate() {
  if (Leg* const leg = leg_.get()) leg->RunFrame();
  Solve();
}

void IK::Solve() {
  if (!IsComplete()) return;
  Transform& self = transform();
  scale = baseScale != 0.f ? self.lossyScale().x / baseScale : 1.f;
  length = scale * baseLength;
  const Vec3 p = self.position();
  position = p;
  const Vec3 e = end - p;
  const Vec3 h = hint - p;
  normal = glm::cross(e, h);
  const float r = length > 0.f ? std::clamp(glm::length(e) / length, 0.f, 1.f) : 1.f;
  // At full stretch r is 1 and this point is the hip itself, so the targets lie on a straight
  // line. The closer the end, the nearer it moves to the hint and the more the chain bends.
  const Vec3 drawn = hint + (p - hint) * r;
  targets.resize(static_cast<std::size_t>(count));
  for (int k = count - 1; k >= 0; --k) targets[k] = end + (drawn - end) * weights[k];

  self.SetRotation(LookRotation(e, h));
  // Order matters: each joint's position depends on the turns already given to those before it.
  for (int j = 0; j + 1 < count; ++j) {
    Transform& joint = *joints[j];
    const Vec3 q = joint.position();
    const Vec3 t = targets[j + 1];
    const float a = lengths[j] * scale;
    const float b = lengths[j + 1] * scale;
    const Vec3 f = joint.parent() ? joint.parent()->forward() : Vec3(0.f, 0.f, 1.f);
    const Vec3 d = t - q;
    const float reach = std::min(glm::length(d), a + b);
    // Bones of 1 and 1 with reach 1 give 0.5, a bend of 60 degrees. At reach 2 the cosine is 1 and
    // the bend 0. A zero product is caught below before the result is used.
    const float cosine = (a * a - b * b + reach * reach) / (2.f * a * reach);
    const float bend =
        glm::degrees(a * reach > 0.f ? std::acos(std::clamp(cosine, 0.f, 1.f)) : 0.f);
    const float aim = SignedAngle(d, f, normal);
    // A pitch alone: the turn about local x, written out as AngleAxis builds it.
    const float half = glm::radians(aim - bend) * 0.5f;
    joint.SetLocalRotation(Quat(std::cos(half), std::sin(half), 0.f, 0.f));
  }
  // The chain was checked whole above, and posing it destroys nothing.
  Transform& last = *joints[count - 1];
  Transform& tip = *joints[count];
  last.SetRotation(LookRotation(end - last.position(), h));
  tip.SetRotation(LookRotation(end + forward - tip.position()));
}

}  // namespace hatch
