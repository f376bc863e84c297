/*
 * Hands timed calls and routines to the current FrameLoop's scheduler and routine runner,
 * registering them with `this` as owner. Scheduling or starting goes through Current(), which
 * aborts when no loop is set; cancelling, stopping and querying use CurrentOrNull() and then do
 * nothing or answer false.
 */
#include "platform/time/Behaviour.h"

#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

HATCH_REGISTER(Behaviour, [](auto&) {})

void Behaviour::Invoke(std::string_view name, float delay, Callback<void()> call) {
  FrameLoop& loop = FrameLoop::Current();
  // The due time is absolute scaled time: at clock time 10, a delay of 1.5 gives 11.5.
  loop.scheduler().Add(this, name, loop.clock().time + delay, -1, std::move(call));
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float rate,
                                Callback<void()> call) {
  FrameLoop& loop = FrameLoop::Current();
  loop.scheduler().Add(this, name, loop.clock().time + delay, rate, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) {
  if (FrameLoop* loop = FrameLoop::CurrentOrNull()) loop->scheduler().Cancel(this, name);
}

void Behaviour::CancelInvoke() {
  if (FrameLoop* loop = FrameLoop::CurrentOrNull()) loop->scheduler().CancelAll(this);
}

bool Behaviour::IsInvoking(std::string_view name) const {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop && loop->scheduler().Has(this, name);
}

bool Behaviour::IsInvoking() const {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop && loop->scheduler().HasAny(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // On refusal the routine argument dies unstarted with its frame, and the returned handle has
  // generation 0, so valid() is false.
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because " + gameObject().name + " is inactive");
    return {};
  }
  return FrameLoop::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (FrameLoop* loop = FrameLoop::CurrentOrNull()) loop->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (FrameLoop* loop = FrameLoop::CurrentOrNull()) loop->routines().StopAll(this);
}

void Behaviour::OnObjectDeactivated() {
  StopAllRoutines();
}

void Behaviour::OnComponentDestroyed() {
  // Routines go first: destroying their frames can run destructors that schedule calls on this
  // component, which CancelInvoke then removes.
  StopAllRoutines();
  CancelInvoke();
}

}  // namespace hatch
