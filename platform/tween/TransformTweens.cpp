#include "platform/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/scene/Transform.h"
#include "platform/tween/BlendDriver.h"
#include "platform/tween/JumpDriver.h"
#include "platform/tween/LookAtDriver.h"
#include "platform/tween/PathDriver.h"
#include "platform/tween/TurnDriver.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/Vibration.h"
#include "platform/tween/VibrationDriver.h"

namespace hatch::Tweens {
namespace {

// A vector property of a transform. The lambdas hold the transform by reference: the
// engine never calls them once the transform (the tween's target) is gone.
struct Channel {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
};

Channel WorldPosition(Transform& t) {
  return {[&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }};
}
Channel LocalPosition(Transform& t) {
  return {[&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }};
}
Channel LocalScale(Transform& t) {
  return {[&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }};
}

Tween ToVector(Transform& t, Channel c, const Vec3& to, float duration) {
  return To<Vec3>(&t, std::move(c.get), std::move(c.set), to, duration);
}

// One axis of a vector property; the other two are left as they are at every step.
Tween ToAxis(Transform& t, Channel c, int axis, float to, float duration) {
  // The getter copies the channel before the setter takes it: argument order is unspecified.
  auto get = [get = c.get, axis] { return get()[axis]; };
  return To<float>(
      &t, std::move(get),
      [c = std::move(c), axis](float v) {
        Vec3 value = c.get();
        value[axis] = v;
        c.set(value);
      },
      to, duration);
}

Tween Vibrate(Transform& t, VibrationChannel channel, std::vector<Vec3> keys, float duration) {
  return Start(std::make_unique<VibrationDriver>(t, channel, std::move(keys)), &t, duration);
}

Tween Punch(Transform& t, VibrationChannel channel, const Vec3& strength, float duration,
            const PunchDef& def) {
  return Vibrate(t, channel, PunchKeys(strength, duration, def.vibrato, def.elasticity), duration);
}

Tween Shake(Transform& t, VibrationChannel channel, const Vec3& strength, float duration,
            const ShakeDef& def) {
  return Vibrate(t, channel,
                 ShakeKeys(strength, duration, def.vibrato, def.randomness, def.fadeOut,
                           *Device::Current().random),
                 duration);
}

Tween JumpOn(Transform& t, Channel c, const Vec3& end, float duration, const JumpDef& def) {
  return Start(
      std::make_unique<JumpDriver>(std::move(c.get), std::move(c.set), end, def.height, def.jumps),
      &t, duration);
}

Tween Blend(Transform& t, const Vec3& by, float duration,
            std::function<void(const Vec3&, const Vec3&)> shift) {
  return Start(std::make_unique<BlendDriver<Vec3>>(by, std::move(shift)), &t, duration);
}

}  // namespace

Tween Move(Transform& t, const Vec3& to, float duration) {
  return ToVector(t, WorldPosition(t), to, duration);
}
Tween MoveLocal(Transform& t, const Vec3& to, float duration) {
  return ToVector(t, LocalPosition(t), to, duration);
}
Tween MoveX(Transform& t, float to, float duration) {
  return ToAxis(t, WorldPosition(t), 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return ToAxis(t, WorldPosition(t), 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return ToAxis(t, WorldPosition(t), 2, to, duration);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
  return ToAxis(t, LocalPosition(t), 0, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
  return ToAxis(t, LocalPosition(t), 1, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
  return ToAxis(t, LocalPosition(t), 2, to, duration);
}

Tween Rotate(Transform& t, const Quat& to, float duration) {
  return To<Quat>(
      &t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); }, to, duration);
}
Tween RotateLocal(Transform& t, const Quat& to, float duration) {
  return To<Quat>(
      &t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, to,
      duration);
}
Tween RotateBy(Transform& t, const Vec3& byDegrees, float duration) {
  return Start(std::make_unique<TurnDriver>(t, byDegrees, false), &t, duration);
}
Tween RotateLocalBy(Transform& t, const Vec3& byDegrees, float duration) {
  return Start(std::make_unique<TurnDriver>(t, byDegrees, true), &t, duration);
}

Tween Scale(Transform& t, const Vec3& to, float duration) {
  return ToVector(t, LocalScale(t), to, duration);
}
Tween Scale(Transform& t, float to, float duration) {
  return Scale(t, Vec3(to), duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
  return ToAxis(t, LocalScale(t), 0, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
  return ToAxis(t, LocalScale(t), 1, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
  return ToAxis(t, LocalScale(t), 2, to, duration);
}

Tween Jump(Transform& t, const Vec3& end, float duration, const JumpDef& def) {
  return JumpOn(t, WorldPosition(t), end, duration, def);
}
Tween JumpLocal(Transform& t, const Vec3& end, float duration, const JumpDef& def) {
  return JumpOn(t, LocalPosition(t), end, duration, def);
}

Tween Path(Transform& t, std::vector<Vec3> points, float duration, int resolution) {
  Channel c = WorldPosition(t);
  return Start(std::make_unique<PathDriver>(std::move(c.get), std::move(c.set), std::move(points),
                                            resolution),
               &t, duration);
}

Tween LookAt(Transform& t, const Vec3& point, float duration) {
  return Start(std::make_unique<LookAtDriver>(
                   t, [point] { return point; }, false),
               &t, duration);
}
Tween LookAtFollowing(Transform& t, std::function<Vec3()> point, float duration) {
  if (!point) {
    Log::Error("A following look needs a point to follow; none started");
    return {};
  }
  return Start(std::make_unique<LookAtDriver>(t, std::move(point), true), &t, duration);
}

Tween PunchPosition(Transform& t, const Vec3& strength, float duration, const PunchDef& def) {
  return Punch(t, VibrationChannel::Position, strength, duration, def);
}
Tween PunchRotation(Transform& t, const Vec3& strength, float duration, const PunchDef& def) {
  return Punch(t, VibrationChannel::Rotation, strength, duration, def);
}
Tween PunchScale(Transform& t, const Vec3& strength, float duration, const PunchDef& def) {
  return Punch(t, VibrationChannel::Scale, strength, duration, def);
}

Tween ShakePosition(Transform& t, const Vec3& strength, float duration, const ShakeDef& def) {
  return Shake(t, VibrationChannel::Position, strength, duration, def);
}
Tween ShakeRotation(Transform& t, const Vec3& strength, float duration, const ShakeDef& def) {
  return Shake(t, VibrationChannel::Rotation, strength, duration, def);
}
Tween ShakeScale(Transform& t, const Vec3& strength, float duration, const ShakeDef& def) {
  return Shake(t, VibrationChannel::Scale, strength, duration, def);
}
Tween ShakePosition(Transform& t, float strength, float duration, const ShakeDef& def) {
  return ShakePosition(t, Vec3(strength), duration, def);
}
Tween ShakeRotation(Transform& t, float strength, float duration, const ShakeDef& def) {
  return ShakeRotation(t, Vec3(strength), duration, def);
}
Tween ShakeScale(Transform& t, float strength, float duration, const ShakeDef& def) {
  return ShakeScale(t, Vec3(strength), duration, def);
}

Tween BlendableMove(Transform& t, const Vec3& by, float duration) {
  return Blend(t, by, duration,
               [&t](const Vec3& from, const Vec3& to) { t.SetPosition(t.position() + to - from); });
}
Tween BlendableMoveLocal(Transform& t, const Vec3& by, float duration) {
  return Blend(t, by, duration, [&t](const Vec3& from, const Vec3& to) {
    t.SetLocalPosition(t.localPosition() + to - from);
  });
}
// Rotations about the parent's (or world) axes: the turn since the last step goes in front.
Tween BlendableRotate(Transform& t, const Vec3& byDegrees, float duration) {
  return Blend(t, byDegrees, duration, [&t](const Vec3& from, const Vec3& to) {
    t.SetRotation(Euler(to) * glm::inverse(Euler(from)) * t.rotation());
  });
}
Tween BlendableRotateLocal(Transform& t, const Vec3& byDegrees, float duration) {
  return Blend(t, byDegrees, duration, [&t](const Vec3& from, const Vec3& to) {
    t.SetLocalRotation(t.localRotation() * glm::inverse(Euler(from)) * Euler(to));
  });
}
Tween BlendableScale(Transform& t, const Vec3& by, float duration) {
  return Blend(t, by, duration, [&t](const Vec3& from, const Vec3& to) {
    t.SetLocalScale(t.localScale() + to - from);
  });
}

}  // namespace hatch::Tweens
