/*
 * Turns requests for tweens into drivers added to the current TweenEngine and hands back handles
 * to them. The starting functions reach the engine through Engine(), which logs and yields null
 * when there is none, and they then return a default handle. Kill and KillAll ask for the existing
 * engine instead, so stopping tweens when there is none is silent and counts zero.
 */
#include "platform/tween/Tweens.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace hatch::Tweens {
namespace {

// Drives nothing: the tween is only its time and callbacks.
class Wait final : public TweenDriver {
 public:
  void Begin(bool) override {}
  void Apply(const TweenProgress&) override {}
};

// A float from `from` to `to`, handed to game code.
class Handout final : public TweenDriver {
 public:
  Handout(float from, float to, Callback<void(float)> call)
      : from_(from), to_(to), call_(std::move(call)) {}
  // After this `to_` is absolute, which Apply and Distance rely on: from 2 by 3, relative, becomes
  // 2 to 5. A second relative call would add `from_` again.
  void Begin(bool relative) override {
    if (relative) to_ += from_;
  }
  void Apply(const TweenProgress& p) override {
    float value = TweenValue<float>::Lerp(from_, to_, p.eased);
    // Each increment adds one whole change: 0 to 10 at eased 0.5 with 2 increments hands out 5 +
    // 20 = 25.
    if (p.increments != 0) value = TweenValue<float>::Repeat(value, from_, to_, p.increments);
    if (call_) call_(value);
  }
  float Distance() const override { return TweenValue<float>::Distance(from_, to_); }
  bool RunsGameCode() const override { return static_cast<bool>(call_); }

 private:
  float from_, to_;
  Callback<void(float)> call_;
};

}  // namespace

TweenEngine* Engine() {
  TweenEngine* engine = TweenEngine::Current();
  if (!engine) Log::Error("No frame loop is running; the tween is ignored");
  return engine;
}

Tween detail::NoAccessor() {
  Log::Error("A tween needs both a getter and a setter; none started");
  return {};
}

Tween Start(std::unique_ptr<TweenDriver> driver, Object* target, float duration) {
  TweenEngine* engine = Engine();
  return engine ? Tween(engine->Add(std::move(driver), target, duration)) : Tween();
}

Tween Float(float* value, float to, float duration) {
  if (!value) {
    Log::Error("A float tween needs the float; none started");
    return {};
  }
  return Make<ValueDriver<float, FloatAccess>>(nullptr, duration, FloatAccess{value}, to);
}

Tween Virtual(float from, float to, float duration, Callback<void(float)> onUpdate) {
  return Make<Handout>(nullptr, duration, from, to, std::move(onUpdate));
}

Sequence NewSequence() {
  TweenEngine* engine = Engine();
  return engine ? Sequence(engine->AddSequence()) : Sequence();
}

// The wait is the duration of a driver that does nothing, and the call hangs on its completion.
Tween DelayedCall(float seconds, Callback<void()> call, bool unscaled) {
  return Make<Wait>(nullptr, seconds)
      .SetEase(Ease::Linear)
      .SetUpdate(unscaled)
      .OnComplete(std::move(call));
}

int Kill(const Object* target, bool complete) {
  TweenEngine* engine = TweenEngine::Existing();
  return engine ? engine->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
  TweenEngine* engine = TweenEngine::Existing();
  return engine ? engine->KillAll(complete) : 0;
}

}  // namespace hatch::Tweens
