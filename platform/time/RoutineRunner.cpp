/*
 * Keeps each routine in a reusable slot holding its root coroutine, the point to resume and the
 * current wait. Awaiting a WaitFor records the wait through Suspend; ResumeReady later collects
 * the slots whose wait is over and resumes them; Free destroys a finished or stopped routine and
 * recycles its slot. Generations tell a stale handle from the slot's next occupant, and tickets
 * tell one wait from the next.
 */
#include "platform/time/RoutineRunner.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {
namespace {
constexpr double kEpsilon = 1e-6;
}

void WaitFor::await_suspend(Routine::Handle h) {
  // A nested routine has copied its parent's runner and slot, so its wait lands in the root's
  // entry, with the nested coroutine as the point to resume.
  h.promise().runner->Suspend(h.promise().slot, h, *this);
}

RoutineRunner::~RoutineRunner() {
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live) Free(i);
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.owner = owner;
  e.root = routine.Release();
  e.root.promise().runner = this;
  e.root.promise().slot = slot;
  e.resumeAt = e.root;
  e.live = true;
  e.stopRequested = false;
  ++live_;
  // Taken before Resume: a routine that finishes without waiting is freed there, which raises the
  // generation and leaves this handle already stale.
  const RoutineHandle handle{slot, e.generation};
  Resume(slot);
  return handle;
}

void RoutineRunner::Suspend(std::uint32_t slot, std::coroutine_handle<> at, WaitFor& wait) {
  Entry& e = entries_[slot];
  e.resumeAt = at;
  e.kind = wait.kind;
  e.predicate = std::move(wait.predicate);
  // ResumeWaiting wants a later frame than this one, so even Wait(0) lasts until the next frame.
  // An end-of-frame wait can be met in the same frame.
  e.frame = clock_->frameCount;
  if (wait.kind == WaitKind::Seconds) e.until = clock_->time + wait.seconds;
  if (wait.kind == WaitKind::Realtime) e.until = clock_->unscaledTime + wait.seconds;
  // Asked for during the end-of-frame pass: the next frame's end.
  if (wait.kind == WaitKind::EndOfFrame && inEndOfFrame_) ++e.frame;
  ++e.ticket;
}

void RoutineRunner::Resume(std::uint32_t slot) {
  entries_[slot].running = true;
  {
    // What the routine starts (a tween, a call) belongs to its component.
    OwnerScope scope(entries_[slot].owner);
    entries_[slot].resumeAt.resume();
  }
  // Looked up again, since the resumed routine may have started others and grown entries_.
  Entry& e = entries_[slot];
  // Cleared before Free, which would otherwise only set stopRequested again and leave the routine
  // undestroyed.
  e.running = false;
  if (e.root.done() || e.stopRequested) Free(slot);
}

void RoutineRunner::Free(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.running) {
    e.stopRequested = true;  // destroyed once it suspends
    return;
  }
  // The entry is emptied and recycled before the frame goes. Destroying the root also destroys
  // nested routines, whose Routine objects live in the frames awaiting them.
  Routine::Handle root = e.root;
  e.root = {};
  e.resumeAt = {};
  e.predicate = nullptr;
  e.owner = nullptr;
  e.live = false;
  ++e.generation;
  free_.push_back(slot);
  --live_;
  root.destroy();  // last: destroying frames may run destructors that stop other routines
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (Running(handle)) Free(handle.slot);
}

void RoutineRunner::StopAll(const Component* owner) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].owner == owner) Free(i);
}

bool RoutineRunner::Running(RoutineHandle handle) const {
  return handle.slot < entries_.size() && entries_[handle.slot].live &&
         entries_[handle.slot].generation == handle.generation;
}

void RoutineRunner::ResumeReady(const Clock& clock, bool endOfFrame) {
  ready_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.live || e.running || e.stopRequested) continue;
    bool wake = false;
    if (endOfFrame) {
      wake = e.kind == WaitKind::EndOfFrame && e.frame <= clock.frameCount;
    } else if (e.kind != WaitKind::EndOfFrame && e.frame < clock.frameCount) {
      switch (e.kind) {
        case WaitKind::Seconds:
          // The margin forgives rounding: a time of 0.9999999 meets an `until` of 1.
          wake = clock.time + kEpsilon >= e.until;
          break;
        case WaitKind::Realtime:
          wake = clock.unscaledTime + kEpsilon >= e.until;
          break;
        case WaitKind::NextFrame:
          wake = true;
          break;
        case WaitKind::Until:
          // An empty predicate counts as met, so the routine wakes on the next frame.
          wake = !e.predicate || e.predicate();
          break;
        case WaitKind::EndOfFrame:
          break;
      }
    }
    if (wake) ready_.push_back({i, e.ticket});
  }
  // Woken in a second pass: a routine resumed here may stop or start others.
  for (std::size_t k = 0; k < ready_.size(); ++k) {
    const Wake w = ready_[k];
    const Entry& e = entries_[w.slot];
    // The ticket drops outdated wakes. Say B is listed with ticket 7, and A, resumed first, stops
    // B and starts C in its slot: C's first wait makes the ticket 8, so C isn't woken by B's
    // entry.
    if (e.live && !e.stopRequested && e.ticket == w.ticket) Resume(w.slot);
  }
}

void RoutineRunner::ResumeWaiting(const Clock& clock) {
  ResumeReady(clock, false);
}

void RoutineRunner::ResumeEndOfFrame(const Clock& clock) {
  inEndOfFrame_ = true;
  ResumeReady(clock, true);
  inEndOfFrame_ = false;
}

}  // namespace hatch
