#include "platform/time/Scheduler.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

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

Scheduler::Call& Scheduler::At(std::uint32_t slot) {
  return const_cast<Call&>(std::as_const(*this).At(slot));
}

const Scheduler::Call& Scheduler::At(std::uint32_t slot) const {
  // Block k starts at slot kFirstBlock * (2^k - 1).
  const std::uint32_t block = std::bit_width(slot / kFirstBlock + 1) - 1;
  return blocks_[block][slot - kFirstBlock * ((1u << block) - 1)];
}

std::uint32_t Scheduler::NewSlot() {
  if (!free_.empty()) {
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  if (size_ == capacity_) {
    const std::uint32_t room = kFirstBlock << blocks_.size();
    blocks_.push_back(std::make_unique<Call[]>(room));
    capacity_ += room;
    // Every slot may be freed at once, and each has a due entry, with as many again left
    // behind by cancels until their time comes.
    free_.reserve(capacity_);
    heap_.reserve(2 * std::size_t{capacity_});
    deferred_.reserve(capacity_);
  }
  return size_++;
}

void Scheduler::Push(const Due& due) {
  heap_.push_back(due);
  std::push_heap(heap_.begin(), heap_.end(), std::greater<Due>());
}

void Scheduler::Add(Component* owner, std::string_view name, double due, double interval,
                    Callback<void()> call) {
  const std::uint32_t slot = NewSlot();
  Call& c = At(slot);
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
    Push(entry);
}

void Scheduler::Free(std::uint32_t slot) {
  Call& c = At(slot);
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
  for (std::uint32_t i = 0; i < size_; ++i)
    if (const Call& c = At(i); c.live && c.owner == owner && c.name == id) Free(i);
}

void Scheduler::CancelAll(const Component* owner) {
  for (std::uint32_t i = 0; i < size_; ++i)
    if (const Call& c = At(i); c.live && c.owner == owner) Free(i);
}

bool Scheduler::Has(const Component* owner, std::string_view name) const {
  const std::uint32_t id = NameOf(name);
  if (id == kNoName) return false;
  for (std::uint32_t i = 0; i < size_; ++i)
    if (const Call& c = At(i); c.live && c.owner == owner && c.name == id) return true;
  return false;
}

bool Scheduler::HasAny(const Component* owner) const {
  for (std::uint32_t i = 0; i < size_; ++i)
    if (const Call& c = At(i); c.live && c.owner == owner) return true;
  return false;
}

void Scheduler::RunDue(double now) {
  running_ = true;
  while (!heap_.empty() && heap_.front().time <= now + kEpsilon) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<Due>());
    const Due due = heap_.back();
    heap_.pop_back();
    Call& c = At(due.slot);
    if (c.generation != due.generation) continue;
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
      Push({next, order_++, due.slot, due.generation});
      call();
      Call& after = At(due.slot);
      if (after.generation == due.generation) after.call = std::move(call);
    }
  }
  running_ = false;
  for (const Due& d : deferred_) Push(d);
  deferred_.clear();
}

}  // namespace hatch
