#pragma once
// Making and stopping tweens. Everything runs on the current frame loop's TweenEngine.
//
//   Tweens::To(camera, [camera] { return camera->fieldOfView; },
//              [camera](float v) { camera->fieldOfView = v; }, 40.f, 0.5f).SetUpdate(true);
//   Tweens::Virtual(0.f, 1.f, 0.5f, [this](float v) { SetFill(v); }).SetEase(Ease::Linear);
//   Tweens::DelayedCall(1.f, [this] { SetEnabled(true); }, true);
//   Tweens::Kill(&transform(), true);
//
// Transform shortcuts (Move, Scale, Jump, Punch...) are in TransformTweens.h.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueDriver.h"

namespace hatch {

class Object;

namespace Tweens {

// Starts a tween of any driver; a dead handle (logged) when no frame loop runs.
Tween Start(std::unique_ptr<TweenDriver> driver, Object* target, float duration);

// Tweens what `getter` reads to `end` through `setter` (float, Vec2, Vec3, Vec4, Color,
// Quat). `target` is what the value belongs to: the getter and setter are never called once
// it is destroyed. Pass null only for values that outlive the tween.
template <class T>
Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  if (!getter || !setter) {
    Log::Error("A tween needs both a getter and a setter; none started");
    return {};
  }
  return Start(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), target,
               duration);
}

// A float going from `from` to `to`, handed to `onUpdate` (may be empty) at every step.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);

Sequence NewSequence();

// Calls `call` after `seconds` of game time (real time when `unscaled`).
Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled = false);

// Ends every tween and sequence whose target is `target`; returns how many.
int Kill(const Object* target, bool complete = false);
// Ends every tween and sequence there is; returns how many.
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace hatch
