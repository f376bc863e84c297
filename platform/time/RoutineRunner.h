#pragma once
#include <coroutine>
#include <deque>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

namespace hatch {

class Component;

class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool Running(RoutineHandle handle) const;
  std::size_t running() const { return live_; }

  // After Update: routines waiting on time, a frame or a condition.
  void ResumeWaiting(const Clock& clock);
  // After rendering.
  void ResumeEndOfFrame(const Clock& clock);

  void Suspend(std::uint32_t slot, std::coroutine_handle<> at, WaitFor& wait);

 private:
  struct Entry {
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resumeAt;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::int64_t frame = 0;
    Callback<bool()> predicate;
    std::uint32_t generation = 1;
    std::uint32_t ticket = 0;  // one per suspension, so a stale wake-up is ignored
    bool live = false, running = false, stopRequested = false;
  };
  struct Wake {
    std::uint32_t slot, ticket;
  };
  void Resume(std::uint32_t slot);
  void Free(std::uint32_t slot);
  void ResumeReady(const Clock& clock, bool endOfFrame);

  std::deque<Entry> entries_;  // stable: a routine may start others while it runs
  std::vector<std::uint32_t> free_;
  std::vector<Wake> ready_;
  bool inEndOfFrame_ = false;
  std::size_t live_ = 0;
  const Clock* clock_;

 public:
  explicit RoutineRunner(const Clock& clock) : clock_(&clock) {}
};

}  // namespace hatch
