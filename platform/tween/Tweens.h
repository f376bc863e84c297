#pragma once
// Making and stopping tweens. Everything runs on the current frame loop's TweenEngine, and
// every function that starts one is in Tweens: these, the transform ones
// (TransformTweens.h) and the component ones (ComponentTweens.h). Starting one allocates
// nothing once the engine's pools have grown to what runs at once.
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
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/time/Callback.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/ValueDriver.h"

namespace hatch {

class Object;

namespace Tweens {

// The running loop's engine; null, logged, when no frame loop runs.
TweenEngine* Engine();

namespace detail {
// Logs the missing getter or setter; a dead handle.
Tween NoAccessor();
// A null function pointer or an empty std::function.
template <class F>
bool Empty(const F& f) {
  if constexpr (requires { f == nullptr; })
    return f == nullptr;
  else
    return false;
}
}  // namespace detail

// Starts a tween driven by a D made from `args` in the engine's pool; a dead handle (logged)
// when no frame loop runs.
template <class D, class... A>
Tween Make(Object* target, float duration, A&&... args) {
  TweenEngine* engine = Engine();
  return engine ? Tween(engine->Make<D>(target, duration, std::forward<A>(args)...)) : Tween();
}
// The same with a driver made elsewhere.
Tween Start(std::unique_ptr<TweenDriver> driver, Object* target, float duration);

// Tweens what `getter` reads to `end` through `setter` (float, Vec2, Vec3, Vec4, Color,
// Quat); both are any callables, kept in the driver itself. `target` is what the value
// belongs to: the getter and setter are never called once it is destroyed. Pass null only
// for values that outlive the tween.
template <class T, class G, class S>
Tween To(Object* target, G getter, S setter, T end, float duration) {
  if constexpr (std::is_null_pointer_v<G> || std::is_null_pointer_v<S>) {
    return detail::NoAccessor();
  } else {
    if (detail::Empty(getter) || detail::Empty(setter)) return detail::NoAccessor();
    using Access = CallAccess<T, G, S>;
    return Make<ValueDriver<T, Access>>(target, duration,
                                        Access{std::move(getter), std::move(setter)}, end);
  }
}

// The float at `value` to `to`, written in place. It has no target: the float must live as
// long as the tween's owner, or the tween must be killed first.
Tween Float(float* value, float to, float duration);

// A float going from `from` to `to`, handed to `onUpdate` (may be empty) at every step.
Tween Virtual(float from, float to, float duration, Callback<void(float)> onUpdate);

Sequence NewSequence();

// Calls `call` after `seconds` of game time (real time when `unscaled`).
Tween DelayedCall(float seconds, Callback<void()> call, bool unscaled = false);

// Ends every tween and sequence whose target is `target`; returns how many.
int Kill(const Object* target, bool complete = false);
// Ends every tween and sequence there is; returns how many.
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace hatch
