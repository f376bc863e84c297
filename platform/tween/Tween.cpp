/*
 * Forwards each call on a handle to the running loop's engine, looked up afresh by id, so with no
 * engine or a dead id the call does nothing. Plain options go straight into the record through
 * Record(); changes that involve the engine's lists or callbacks go through its methods. Setters
 * return the handle even when it is dead, so a chain never breaks.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace hatch {

// Change, unlike Find, resets the hot entry's fastUntil, so the next sweep takes the general step
// and sees the edit.
TweenRecord* Tween::Record() const {
  TweenEngine* engine = TweenEngine::Existing();
  return engine ? engine->Change(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* r = Record()) {
    // Negated so that NaN is caught too; `seconds < 0.f` would let it through.
    if (!(seconds >= 0.f)) {
      Log::Error("A tween's delay must be zero or more; using 0");
      seconds = 0.f;
    }
    r->delay = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenRecord* r = Record()) {
    if (count == 0 || count < -1) {
      Log::Error("Loops are a count of 1 or more, or -1 for endless; playing once");
      count = 1;
    }
    if (r->timeline && type == LoopType::Incremental) {
      Log::Warning("A sequence can't loop incrementally; it restarts instead");
      type = LoopType::Restart;
    }
    r->loops = count;
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenRecord* r = Record()) r->relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenRecord* r = Record()) r->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetUnscaled(id_, unscaled);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetTarget(id_, target);
  return *this;
}

Tween& Tween::SetLink(Object* owner) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetOwner(id_, owner);
  return *this;
}

Tween& Tween::OnUpdate(Callback<void()> call) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetOnUpdate(id_, std::move(call));
  return *this;
}

Tween& Tween::OnComplete(Callback<void()> call) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetOnComplete(id_, std::move(call));
  return *this;
}

Tween& Tween::OnKill(Callback<void()> call) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->SetOnKill(id_, std::move(call));
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenEngine* engine = TweenEngine::Existing()) engine->Kill(id_, complete);
}

void Tween::Pause() {
  // The sweep's short path doesn't test this flag; Record() has already forced the general step,
  // which returns early while it is set, leaving the position unchanged.
  if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Play() {
  if (TweenRecord* r = Record()) r->paused = false;
}

bool Tween::IsActive() const {
  TweenEngine* engine = TweenEngine::Existing();
  return engine && engine->IsLive(id_);
}

bool Tween::IsPlaying() const {
  TweenEngine* engine = TweenEngine::Existing();
  // Find, since a mere query need not leave the short path. A tween waiting out its delay counts
  // as playing.
  const TweenRecord* r = engine ? engine->Find(id_) : nullptr;
  return r && !r->paused;
}

}  // namespace hatch
