#include "platform/time/Scheduler.h"

#include "platform/scene/Component.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {
namespace {
// Frame times are sums of 1/60 steps; a call due "at 0.1 s" must fire on the sixth frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

std::uint32_t Scheduler::NameOf(std::string_view name) const {
  const auto found = ids_.find(name);
  return found == ids_.end() ? kNoName : found->second;
}

std::uint32_t Scheduler::Intern(std::string_view name) {
  if (const std::uint32_t id = NameOf(name); id != kNoName) return id;
  const auto id = static_cast<std::uint32_t>(names_.size());
  ids_.emplace(names_.emplace_back(name), id);
  return id;
}

void Scheduler::Add(Component* owner, std::string_view name, double due, double interval,
                    Callback<void()> call) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& c = calls_[slot];
  c.owner = owner;
  c.name = Intern(name);
  c.call = std::move(call);
  c.interval = interval;
  c.live = true;
  ++live_;
  // Made by a call that is running: it waits for the next pass even when already due.
  const Due entry{due, order_++, slot, c.generation};
  if (running_)
    deferred_.push_back(entry);
  else
    heap_.push(entry);
}

void Scheduler::Free(std::uint32_t slot) {
  Call& c = calls_[slot];
  c.live = false;
  ++c.generation;
  c.owner = nullptr;
  c.call = nullptr;
  free_.push_back(slot);
  --live_;
}

void Scheduler::Cancel(const Component* owner, std::string_view name) {
  const std::uint32_t id = NameOf(name);
  if (id == kNoName) return;
  for (std::uint32_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].live && calls_[i].owner == owner && calls_[i].name == id) Free(i);
}

void Scheduler::CancelAll(const Component* owner) {
  for (std::uint32_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].live && calls_[i].owner == owner) Free(i);
}

bool Scheduler::Has(const Component* owner, std::string_view name) const {
  const std::uint32_t id = NameOf(name);
  if (id == kNoName) return false;
  for (const Call& c : calls_)
    if (c.live && c.owner == owner && c.name == id) return true;
  return false;
}

bool Scheduler::HasAny(const Component* owner) const {
  for (const Call& c : calls_)
    if (c.live && c.owner == owner) return true;
  return false;
}

void Scheduler::RunDue(double now) {
  running_ = true;
  while (!heap_.empty() && heap_.top().time <= now + kEpsilon) {
    const Due due = heap_.top();
    heap_.pop();
    if (due.slot >= calls_.size() || calls_[due.slot].generation != due.generation) continue;
    Call& c = calls_[due.slot];
    // The callable is moved out while it runs: the call may cancel itself or reuse its slot.
    Callback<void()> call = std::move(c.call);
    OwnerScope scope(c.owner);
    if (c.interval < 0) {
      // A one-shot is gone before it runs, so IsInvoking inside it reads false.
      Free(due.slot);
      call();
    } else {
      // Rescheduled first, so the call may cancel itself. A zero rate fires once a frame.
      const double next = c.interval > 0 ? due.time + c.interval : now + kEpsilon * 2;
      heap_.push({next, order_++, due.slot, due.generation});
      call();
      Call& after = calls_[due.slot];
      if (after.generation == due.generation) after.call = std::move(call);
    }
  }
  running_ = false;
  for (const Due& d : deferred_) heap_.push(d);
  deferred_.clear();
}

}  // namespace hatch
