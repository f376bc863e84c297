/*
 * Moves a chain of body parts, each placed relative to its leader. Connect records the offsets in
 * the leader's space, RunFrame steps leaders before followers, and Follow turns the offsets back
 * into a world position while easing the facing toward its target.
 */
#include "creatures/Segment.h"

#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hatch {

HATCH_REGISTER(Segment, [](auto& f) {
  f("connect", &Segment::connect)("shiftForward", &Segment::shiftForward)(
      "positionDelta", &Segment::positionDelta)("forwardDelta", &Segment::forwardDelta)(
      "forwardFrame", &Segment::forwardFrame);
})

void Segment::Awake() {
  Organ::Awake();
  pivot = &transform();
  // Frames at 60 Hz to seconds: 3 frames give 0.05 s.
  forwardTime = static_cast<float>(forwardFrame) / 60.f;
}

void Segment::Use(Character* owner) {
  Organ::Use(owner);
  // A turn speed of 360 gives a facing speed limit of 6.
  if (owner && owner->creature) forwardSpeed = owner->creature->turnSpeed * 3.f / 180.f;
}

void Segment::Connect(Transform& other) {
  connect = &other;
  const Quat q = glm::inverse(other.rotation());
  const float k = other.lossyScale().x;
  // Dividing by the leader's scale, which must not be zero, lets the gap grow with it: 2 units at
  // scale 2 is stored as 1 and becomes 3 at scale 3.
  positionDelta = q * ((transform().position() - other.position()) / k);
  forward = transform().forward();
  forwardDelta = q * (forward - other.forward());
  forwardVelocity = Vec3(0.f);
}

void Segment::Connect(Transform& other, const Vec3& position, const Vec3& facing) {
  connect = &other;
  positionDelta = position;
  forwardDelta = facing;
  forward = transform().forward();
  forwardVelocity = Vec3(0.f);
}

void Segment::RunFrame() {
  const std::int64_t frame = Time::frameCount();
  if (steppedFrame_ == frame) return;
  // Marked before the leader is called, so a loop of connections ends here instead of recursing
  // forever.
  steppedFrame_ = frame;
  if (Segment* leader = Leader()) leader->RunFrame();
  FrameUpdate();
}

Segment* Segment::Leader() {
  if (Transform* const to = connect.get(); to != leaderOf_.get()) {
    leaderOf_ = connect;
    leader_ = to ? to->GetComponent<Segment>() : nullptr;
  }
  return leader_.get();
}

void Segment::FrameUpdate() {
  Follow();
}

void Segment::Follow() {
  const Transform* const leading = connect.get();
  Transform* const turned = pivot.get();
  if (!leading || !turned) return;
  const Transform& leader = *leading;
  const Quat rotation = leader.rotation();
  const Vec3 position = leader.position() + rotation * (positionDelta * leader.lossyScale().x);
  forwardTarget = leader.forward() + rotation * (forwardDelta + shiftForward);
  const float dt = Time::deltaTime();
  // With no time passed the facing holds still, while the position below still follows the leader.
  if (dt > 0.f)
    forward = SmoothDamp(forward, forwardTarget, forwardVelocity, forwardTime, forwardSpeed, dt);
  // One move for both, so the limb below is made stale once.
  if (glm::dot(forward, forward) > 1e-10f)
    turned->SetPositionAndRotation(position, LookRotation(forward, Vec3(0.f, 1.f, 0.f)));
  else
    turned->SetPosition(position);
}

}  // namespace hatch
