#pragma once
// Delayed and repeating calls addressed by name per component, on scaled time. Due calls
// sit in a heap, so a frame costs in proportion to the calls that fire, not to all pending.
// A pass runs only what was scheduled before it began (a zero delay means the next frame),
// each call inside an OwnerScope of its component.
//
// Nothing here allocates once warm: calls are kept in Callbacks, in blocks that never move
// (the first has room for kFirstBlock calls, each next one twice the one before, and the free
// list and the due heap get room for them all when a block is added), and a name is kept once,
// the first time it is used, in a table that lives as long as the scheduler (so names are
// meant to be a program's fixed words, not made up per call).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/time/Callback.h"

namespace hatch {

class Component;

class Scheduler {
 public:
  // interval < 0: call once.
  void Add(Component* owner, std::string_view name, double due, double interval,
           Callback<void()> call);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool Has(const Component* owner, std::string_view name) const;
  bool HasAny(const Component* owner) const;
  void RunDue(double now);
  std::size_t pending() const { return live_; }

 private:
  static constexpr std::uint32_t kNoName = ~0u;
  struct Call {
    Component* owner = nullptr;
    std::uint32_t name = kNoName;
    Callback<void()> call;
    double interval = -1;
    std::uint32_t generation = 0;
    bool live = false;
  };
  struct Due {
    double time;
    std::uint64_t order;  // calls due together fire in the order they were scheduled
    std::uint32_t slot, generation;
    bool operator>(const Due& o) const { return time != o.time ? time > o.time : order > o.order; }
  };
  static constexpr std::uint32_t kFirstBlock = 256;
  Call& At(std::uint32_t slot);
  const Call& At(std::uint32_t slot) const;
  std::uint32_t NewSlot();
  void Push(const Due& due);
  void Free(std::uint32_t slot);
  std::uint32_t Intern(std::string_view name);
  std::uint32_t NameOf(std::string_view name) const;  // kNoName if never used

  // Block k holds kFirstBlock << k calls. Stable addresses: a call may schedule more while it
  // runs.
  std::vector<std::unique_ptr<Call[]>> blocks_;
  std::uint32_t size_ = 0, capacity_ = 0;  // slots handed out; slots in the blocks
  std::vector<std::uint32_t> free_;
  std::deque<std::string> names_;  // stable: ids_ holds views of them
  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::vector<Due> heap_;      // soonest first, by std::push_heap with std::greater
  std::vector<Due> deferred_;  // scheduled while a pass runs
  bool running_ = false;
  std::uint64_t order_ = 0;
  std::size_t live_ = 0;
};

}  // namespace hatch
