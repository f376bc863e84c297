#pragma once
// Tweens of a transform. Each one's target is the transform, so Tweens::Kill(&transform)
// reaches it and destroying the object ends it quietly. Angles are degrees.
//
//   Tweens::MoveLocal(door, Vec3(0, 2, 0), 0.5f).SetEase(Ease::InOutSine);
//   Tweens::RotateLocalBy(door, Vec3(-120, 0, 0), 0.5f);  // and by +120 shuts it again
//   Tweens::PunchScale(badge, Vec3(0.2f), 0.3f, {.vibrato = 5});
//   Tweens::ShakeRotation(camera, 1.5f, 0.25f, {.vibrato = 3});
//
// Punches and shakes take (transform, strength, duration, options), in that order.
#include <initializer_list>
#include <span>
#include <vector>
#include "platform/time/Callback.h"

#include "platform/math/Types.h"
#include "platform/tween/Tween.h"

namespace hatch {

class Transform;

namespace Tweens {

// `vibrato` is direction changes per second; `elasticity` (0..1) how far each swing goes
// past the start on the way back.
struct PunchDef {
  int vibrato = 10;
  float elasticity = 1.f;
};
// `randomness` (0..180 degrees) turns each kick away from straight back; `fadeOut` shrinks
// the kicks to nothing.
struct ShakeDef {
  int vibrato = 10;
  float randomness = 90.f;
  bool fadeOut = true;
};
// `jumps` hops of `height` (world up, or the parent's up for the local one).
struct JumpDef {
  float height = 1.f;
  int jumps = 1;
};

Tween Move(Transform& t, const Vec3& to, float duration);
Tween MoveLocal(Transform& t, const Vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveLocalZ(Transform& t, float to, float duration);

// To a rotation, along the shorter arc.
Tween Rotate(Transform& t, const Quat& to, float duration);
Tween RotateLocal(Transform& t, const Quat& to, float duration);
// By Euler angles on top of the rotation it starts from (start * Euler(by * t)): (0, 360, 0)
// is one whole turn, and turning back by the opposite angles ends exactly where it began.
Tween RotateBy(Transform& t, const Vec3& byDegrees, float duration);
Tween RotateLocalBy(Transform& t, const Vec3& byDegrees, float duration);

// Local scale.
Tween Scale(Transform& t, const Vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// To `end`, hopping on the way.
Tween Jump(Transform& t, const Vec3& end, float duration, const JumpDef& def = {});
Tween JumpLocal(Transform& t, const Vec3& end, float duration, const JumpDef& def = {});

// Along a Catmull-Rom curve from the current world position through `points`. The tween keeps
// its own copy of the points.
//   const Vec3 arc[] = {up, over, down};
//   Tweens::Path(foot, arc, 0.2f);  // or Tweens::Path(foot, {up, over, down}, 0.2f)
Tween Path(Transform& t, std::span<const Vec3> points, float duration, int resolution = 10);
Tween Path(Transform& t, std::initializer_list<Vec3> points, float duration, int resolution = 10);

// Turns to face a world point; the following one aims again every frame.
Tween LookAt(Transform& t, const Vec3& point, float duration);
Tween LookAtFollowing(Transform& t, Callback<Vec3()> point, float duration);

// Punches and shakes of the local position, rotation (Euler degrees) and scale; each ends
// exactly on the pose it started from.
Tween PunchPosition(Transform& t, const Vec3& strength, float duration, const PunchDef& def = {});
Tween PunchRotation(Transform& t, const Vec3& strength, float duration, const PunchDef& def = {});
Tween PunchScale(Transform& t, const Vec3& strength, float duration, const PunchDef& def = {});
Tween ShakePosition(Transform& t, const Vec3& strength, float duration, const ShakeDef& def = {});
Tween ShakeRotation(Transform& t, const Vec3& strength, float duration, const ShakeDef& def = {});
Tween ShakeScale(Transform& t, const Vec3& strength, float duration, const ShakeDef& def = {});
// The same strength on every axis.
Tween ShakePosition(Transform& t, float strength, float duration, const ShakeDef& def = {});
Tween ShakeRotation(Transform& t, float strength, float duration, const ShakeDef& def = {});
Tween ShakeScale(Transform& t, float strength, float duration, const ShakeDef& def = {});

// Changes by an amount that add up with the other blendable tweens on the same transform.
Tween BlendableMove(Transform& t, const Vec3& by, float duration);
Tween BlendableMoveLocal(Transform& t, const Vec3& by, float duration);
Tween BlendableRotate(Transform& t, const Vec3& byDegrees, float duration);
Tween BlendableRotateLocal(Transform& t, const Vec3& byDegrees, float duration);
Tween BlendableScale(Transform& t, const Vec3& by, float duration);

}  // namespace Tweens
}  // namespace hatch
