#pragma once
// Delayed and repeating calls addressed by name per component, on scaled time. Due calls
// sit in a heap, so a frame costs in proportion to the calls that fire, not to all pending.
// A pass runs only what was scheduled before it began (a zero delay means the next frame),
// each call inside an OwnerScope of its component.
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

class Component;

class Scheduler {
 public:
  // interval < 0: call once.
  void Add(Component* owner, std::string name, double due, double interval,
           std::function<void()> call);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool Has(const Component* owner, std::string_view name) const;
  bool HasAny(const Component* owner) const;
  void RunDue(double now);
  std::size_t pending() const { return live_; }

 private:
  struct Call {
    Component* owner = nullptr;
    std::string name;
    std::function<void()> call;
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
  void Free(std::uint32_t slot);

  std::deque<Call> calls_;  // stable addresses: a call may schedule more while it runs
  std::vector<std::uint32_t> free_;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> heap_;
  std::vector<Due> deferred_;  // scheduled while a pass runs
  bool running_ = false;
  std::uint64_t order_ = 0;
  std::size_t live_ = 0;
};

}  // namespace hatch
