/*
 * Makes the tweens that move, turn and scale a transform, by pairing a driver with access to one
 * of its properties. Plain moves, turns and scales go through Bound or ToAxis to a ValueDriver;
 * jumps, paths, looks, vibrations and blends have drivers of their own. Make receives the
 * transform's address as target in each case, which matters because the drivers and their lambdas
 * hold the transform by pointer or reference and don't keep it alive.
 */
#include "platform/tween/TransformTweens.h"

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

// Properties of a transform, bound directly. They hold the transform by pointer: the engine
// never touches them once the transform (the tween's target) is gone.
struct WorldPosition {
  static constexpr bool kGameCode = false;
  Transform* t;
  Vec3 Get() const { return t->position(); }
  void Set(const Vec3& v) const { t->SetPosition(v); }
};
struct LocalPosition {
  static constexpr bool kGameCode = false;
  Transform* t;
  Vec3 Get() const { return t->localPosition(); }
  void Set(const Vec3& v) const { t->SetLocalPosition(v); }
};
struct LocalScale {
  static constexpr bool kGameCode = false;
  Transform* t;
  Vec3 Get() const { return t->localScale(); }
  void Set(const Vec3& v) const { t->SetLocalScale(v); }
};
struct WorldRotation {
  static constexpr bool kGameCode = false;
  Transform* t;
  Quat Get() const { return t->rotation(); }
  void Set(const Quat& q) const { t->SetRotation(q); }
};
struct LocalRotation {
  static constexpr bool kGameCode = false;
  Transform* t;
  Quat Get() const { return t->localRotation(); }
  void Set(const Quat& q) const { t->SetLocalRotation(q); }
};
// One axis of a vector property; the other two are left as they are at every step.
template <class Vector>
struct Axis {
  static constexpr bool kGameCode = false;
  Vector vector;
  int axis;
  float Get() const { return vector.Get()[axis]; }
  // Reads the whole vector again at each step, so tweens on different axes of one property can run
  // together: one on x keeps the y that another has just written.
  void Set(float v) const {
    Vec3 value = vector.Get();
    value[axis] = v;
    vector.Set(value);
  }
};

template <class T, class Access>
Tween Bound(Transform& t, const T& to, float duration) {
  return Make<ValueDriver<T, Access>>(&t, duration, Access{&t}, to);
}

template <class Vector>
Tween ToAxis(Transform& t, int axis, float to, float duration) {
  // The inner braces build the property's accessor from the transform, the outer ones add the
  // axis: 0 is x, 1 is y, 2 is z.
  return Make<ValueDriver<float, Axis<Vector>>>(&t, duration, Axis<Vector>{{&t}, axis}, to);
}

Tween Vibrate(Transform& t, VibrationChannel channel, VibrationKeys keys, float duration) {
  return Make<VibrationDriver>(&t, duration, t, channel, std::move(keys));
}

Tween Punch(Transform& t, VibrationChannel channel, const Vec3& strength, float duration,
            const PunchDef& def) {
  // The keys are worked out here, when the tween is made; the duration goes in as well because
  // vibrato counts per second.
  return Vibrate(t, channel, PunchKeys(strength, duration, def.vibrato, def.elasticity), duration);
}

Tween Shake(Transform& t, VibrationChannel channel, const Vec3& strength, float duration,
            const ShakeDef& def) {
  // Random numbers are drawn from the device's generator while the keys are built, so the kicks
  // are settled before the tween plays.
  return Vibrate(t, channel,
                 ShakeKeys(strength, duration, def.vibrato, def.randomness, def.fadeOut,
                           *Device::Current().random),
                 duration);
}

template <class Vector>
Tween JumpOn(Transform& t, const Vec3& end, float duration, const JumpDef& def) {
  // The lambdas copy this small accessor; capturing it by reference would leave them pointing at a
  // local that is gone once this returns.
  const Vector v{&t};
  return Make<JumpDriver>(
      &t, duration, [v] { return v.Get(); }, [v](Vec3 p) { v.Set(p); }, end, def.height, def.jumps);
}

// The shift callback gets the amount applied so far and the new amount, and must add only the
// difference to whatever the property holds now.
Tween Blend(Transform& t, const Vec3& by, float duration,
            Callback<void(const Vec3&, const Vec3&)> shift) {
  return Make<BlendDriver<Vec3>>(&t, duration, by, std::move(shift));
}

}  // namespace

Tween Move(Transform& t, const Vec3& to, float duration) {
  return Bound<Vec3, WorldPosition>(t, to, duration);
}
Tween MoveLocal(Transform& t, const Vec3& to, float duration) {
  return Bound<Vec3, LocalPosition>(t, to, duration);
}
Tween MoveX(Transform& t, float to, float duration) {
  return ToAxis<WorldPosition>(t, 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return ToAxis<WorldPosition>(t, 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return ToAxis<WorldPosition>(t, 2, to, duration);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
  return ToAxis<LocalPosition>(t, 0, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
  return ToAxis<LocalPosition>(t, 1, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
  return ToAxis<LocalPosition>(t, 2, to, duration);
}

Tween Rotate(Transform& t, const Quat& to, float duration) {
  return Bound<Quat, WorldRotation>(t, to, duration);
}
Tween RotateLocal(Transform& t, const Quat& to, float duration) {
  return Bound<Quat, LocalRotation>(t, to, duration);
}
// The angles are passed on as they are, because a target quaternion can't tell a whole turn from
// none: 360 degrees ends on the same rotation as 0. The last argument chooses world (false) or
// local (true) rotation.
Tween RotateBy(Transform& t, const Vec3& byDegrees, float duration) {
  return Make<TurnDriver>(&t, duration, t, byDegrees, false);
}
Tween RotateLocalBy(Transform& t, const Vec3& byDegrees, float duration) {
  return Make<TurnDriver>(&t, duration, t, byDegrees, true);
}

Tween Scale(Transform& t, const Vec3& to, float duration) {
  return Bound<Vec3, LocalScale>(t, to, duration);
}
Tween Scale(Transform& t, float to, float duration) {
  return Scale(t, Vec3(to), duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
  return ToAxis<LocalScale>(t, 0, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
  return ToAxis<LocalScale>(t, 1, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
  return ToAxis<LocalScale>(t, 2, to, duration);
}

Tween Jump(Transform& t, const Vec3& end, float duration, const JumpDef& def) {
  return JumpOn<WorldPosition>(t, end, duration, def);
}
Tween JumpLocal(Transform& t, const Vec3& end, float duration, const JumpDef& def) {
  return JumpOn<LocalPosition>(t, end, duration, def);
}

Tween Path(Transform& t, std::span<const Vec3> points, float duration, int resolution) {
  // Capturing t by reference refers to the transform itself, not to this function's parameter, so
  // the lambdas stay usable after the return for as long as the transform lives.
  return Make<PathDriver>(
      &t, duration, [&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, points,
      resolution);
}
// The list's array lasts only for the caller's full expression; that is enough, as PathDriver
// copies the points in its constructor.
Tween Path(Transform& t, std::initializer_list<Vec3> points, float duration, int resolution) {
  return Path(t, std::span<const Vec3>(points.begin(), points.size()), duration, resolution);
}

// Without following, the aim is taken once at the start, so a transform that moves while turning
// still ends on that first direction.
Tween LookAt(Transform& t, const Vec3& point, float duration) {
  return Make<LookAtDriver>(
      &t, duration, t, [point] { return point; }, false);
}
Tween LookAtFollowing(Transform& t, Callback<Vec3()> point, float duration) {
  // LookAtDriver calls the point without checking it, so an empty callback is stopped here and the
  // caller gets a default Tween.
  if (!point) {
    Log::Error("A following look needs a point to follow; none started");
    return {};
  }
  return Make<LookAtDriver>(&t, duration, t, std::move(point), true);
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
  // Going from 1 to 1.5 on x moves the current position by 0.5. Two such tweens by 1 and by 2
  // therefore end 3 further on, whatever else moved the transform meanwhile.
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
    // Undoes the turn applied so far and puts the new one in its place: from 30 to 45 degrees
    // about y adds 15.
    t.SetRotation(Euler(to) * glm::inverse(Euler(from)) * t.rotation());
  });
}
Tween BlendableRotateLocal(Transform& t, const Vec3& byDegrees, float duration) {
  return Blend(t, byDegrees, duration, [&t](const Vec3& from, const Vec3& to) {
    // Here the change goes behind the current rotation, so it turns about the transform's own
    // axes. The inverse must stand next to that rotation to cancel the earlier turn.
    t.SetLocalRotation(t.localRotation() * glm::inverse(Euler(from)) * Euler(to));
  });
}
Tween BlendableScale(Transform& t, const Vec3& by, float duration) {
  return Blend(t, by, duration, [&t](const Vec3& from, const Vec3& to) {
    // The amount is added, not multiplied: by 0.5 takes a scale of 2 to 2.5.
    t.SetLocalScale(t.localScale() + to - from);
  });
}

}  // namespace hatch::Tweens
