#pragma once
// Tweens of a transform. Each one's target is the transform, so Tweens::Kill(&transform)
// reaches it and destroying the object ends it quietly. Angles are degrees.
#include <functional>
#include <vector>

#include "platform/math/Types.h"
#include "platform/tween/Tween.h"

namespace hatch {

class Transform;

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
// By Euler angles added to the current ones, so (0, 360, 0) is one whole turn.
Tween RotateEuler(Transform& t, const Vec3& byDegrees, float duration);
Tween RotateLocalEuler(Transform& t, const Vec3& byDegrees, float duration);

// Local scale.
Tween Scale(Transform& t, const Vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// To `end` in `jumps` hops of `height` (world up, or the parent's up for the local one).
Tween Jump(Transform& t, const Vec3& end, float height, int jumps, float duration);
Tween JumpLocal(Transform& t, const Vec3& end, float height, int jumps, float duration);

// Along a Catmull-Rom curve from the current world position through `points`.
Tween Path(Transform& t, std::vector<Vec3> points, float duration, int resolution = 10);

// Turns to face a world point; the following one aims again every frame.
Tween LookAt(Transform& t, const Vec3& point, float duration);
Tween LookAtFollowing(Transform& t, std::function<Vec3()> point, float duration);

// Punches and shakes of the local position, rotation (Euler degrees) and scale. `vibrato`
// is direction changes per second; each ends exactly on the pose it started from.
Tween PunchPosition(Transform& t, const Vec3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.f);
Tween PunchRotation(Transform& t, const Vec3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.f);
Tween PunchScale(Transform& t, const Vec3& strength, float duration, int vibrato = 10,
                 float elasticity = 1.f);
Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true);

// Changes by an amount that add up with the other blendable tweens on the same transform.
Tween BlendableMove(Transform& t, const Vec3& by, float duration);
Tween BlendableMoveLocal(Transform& t, const Vec3& by, float duration);
Tween BlendableRotate(Transform& t, const Vec3& byDegrees, float duration);
Tween BlendableRotateLocal(Transform& t, const Vec3& byDegrees, float duration);
Tween BlendableScale(Transform& t, const Vec3& by, float duration);

}  // namespace hatch
