#pragma once
// Making and stopping tweens. Everything runs on the current frame loop's TweenEngine, and
// every function that starts one is in Tweens: these, the transform ones
// (TransformTweens.h) and the component ones (ComponentTweens.h).
//
//   Tweens::FieldOfView(*camera, 40.f, 0.5f).SetUpdate(true);
//   Tweens::Float(&glow, 1.f, 0.25f).SetLoops(2, LoopType::Yoyo);
//   Tweens::Virtual(0.f, 1.f, 0.5f, [this](float v) { SetFill(v); }).SetEase(Ease::Linear);
//   Tweens::DelayedCall(1.f, [this] { SetEnabled(true); }, true);
//   Tweens::Kill(&transform(), true);
//
// Whatever is started here belongs to the object whose code runs (OwnerScope::Current()),
// or to the one named with SetLink, and ends quietly when that object is destroyed: a
// component's callbacks never run after it is gone.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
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

// The float at `value` to `to`. It has no target: the float must live as long as the
// tween's owner, or the tween must be killed first.
Tween Float(float* value, float to, float duration);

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
