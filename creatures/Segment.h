#pragma once
// `Segment`: a follow-the-leader link of a body chain. Its position is glued to the leader
// (`connect`) at a fixed offset that scales with the leader, while its facing trails the
// leader's by `forwardFrame` frames, so a chain of segments curls like a spine.
//
//   tail->Connect(chest->transform(), Vec3(0, 0, -0.75f), Vec3(0.f));
//
// Followers run after every Update and tween, leaders before the segments that follow them,
// so a chain never lags its own head by a frame.
#include <cstdint>

#include "creatures/Organ.h"

namespace hatch {

class Segment : public Organ {
  HATCH_COMPONENT(Segment, Organ)

 public:
  Ref<Transform> connect;   // the leader
  Vec3 shiftForward{0.f};   // extra facing offset in the leader's space (stepping limbs lean it)
  Vec3 positionDelta{0.f};  // leader-local offset, in units of the leader's world scale x
  Vec3 forwardDelta{0.f};   // facing offset from the leader's forward, leader-local
  int forwardFrame = 3;     // facing lag in 60 Hz frames
  Ref<Transform> pivot;
  Vec3 forward{0.f, 0.f, 1.f};
  Vec3 forwardTarget{0.f, 0.f, 1.f};
  Vec3 forwardVelocity{0.f};
  float forwardTime = 0.05f;
  float forwardSpeed = 6.f;

  void Awake() override;
  void Use(Character* owner) override;
  // Keeps the placement it has now relative to `other`.
  void Connect(Transform& other);
  void Connect(Transform& other, const Vec3& positionDelta, const Vec3& forwardDelta);

  // This frame's step, once: the leader's first when the leader is a segment too.
  void RunFrame();
  void LateUpdate() override { RunFrame(); }

 protected:
  // The frame step proper; limbs add stepping to the follow.
  virtual void FrameUpdate();
  void Follow();

 private:
  // The leader's Segment, looked up again only when `connect` changes.
  Segment* Leader();

  std::int64_t steppedFrame_ = -1;
  Ref<Transform> leaderOf_;  // a Ref, so a destroyed leader never matches a new one
  Ref<Segment> leader_;
};

}  // namespace hatch
