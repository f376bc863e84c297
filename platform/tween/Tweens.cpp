#include "platform/tween/Tweens.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace hatch::Tweens {
namespace {

TweenEngine* Engine() {
  TweenEngine* engine = TweenEngine::Current();
  if (!engine) Log::Error("No frame loop is running; the tween is ignored");
  return engine;
}

}  // namespace

Tween Start(std::unique_ptr<TweenDriver> driver, Object* target, float duration) {
  TweenEngine* engine = Engine();
  return engine ? Tween(engine->Add(std::move(driver), target, duration)) : Tween();
}

Tween Float(float* value, float to, float duration) {
  if (!value) {
    Log::Error("A float tween needs the float; none started");
    return {};
  }
  return To<float>(
      nullptr, [value] { return *value; }, [value](float v) { *value = v; }, to, duration);
}

Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
  return To<float>(
      nullptr, [from] { return from; },
      [onUpdate = std::move(onUpdate)](float v) {
        if (onUpdate) onUpdate(v);
      },
      to, duration);
}

Sequence NewSequence() {
  TweenEngine* engine = Engine();
  return engine ? Sequence(engine->AddSequence()) : Sequence();
}

Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled) {
  return Virtual(0.f, 1.f, seconds, {})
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
