/*
 * Replaces the program's global operator new and delete so that benches can count heap
 * allocations. Each form of new goes through TryAllocate, which adds to one process-wide counter,
 * calls the hook if one is set, and then takes the memory from the C heap; the throwing forms go
 * there by way of Allocate. Readers take AllocationCount before and after a piece of work and
 * subtract. Direct calls to malloc are not counted.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every replaceable operator new counts, plain, array, aligned and nothrow alike; every
// operator delete frees with std::free, which takes both malloc's and aligned_alloc's blocks.
namespace {
// Both atomics are constant-initialised, so allocations made by static constructors in other files
// can already use them.
std::atomic<std::uint64_t> allocations{0};
std::atomic<hatch::bench::AllocationHook> hook{nullptr};
// Per thread, so a hook running on one thread does not silence the hook on another.
thread_local bool inHook = false;

// Returns null on failure and leaves the reaction to the caller. The request is counted first, so
// failed requests count, and so do the hook's own allocations.
void* TryAllocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (auto h = hook.load(std::memory_order_relaxed); h && !inHook) {
    // A hook that allocates comes back into this function; the flag stops it from calling itself
    // without end. The hook must not throw, or the flag would stay set on this thread.
    inHook = true;
    h(size);
    inHook = false;
  }
  // malloc(0) may return null, which Allocate would take for a failure. The hook has already been
  // given the true size, 0.
  if (size == 0) size = 1;
  // malloc's blocks suit alignments up to this one. Above it the size is rounded up: 100 bytes at
  // alignment 64 become 163 / 64 * 64 = 128.
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  if (void* p = TryAllocate(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace hatch::bench {
// The total covers all threads since the program began, and frees do not lower it. Only the
// difference between two reads is useful.
std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}
// Null turns the hook off. A thread that has already loaded the old hook may still call it after
// this returns, so what that hook uses has to stay alive.
void SetAllocationHook(AllocationHook h) {
  hook.store(h, std::memory_order_relaxed);
}

// Makes one allocation with each form and checks that the counter rose by exactly one, stopping at
// the first form that fails. Another thread allocating meanwhile would spoil the result, so call
// it while the others are quiet.
bool CountsEveryFormOfNew() {
  struct alignas(64) Wide {
    char bytes[64];
  };
  const auto once = [](auto make, auto free) {
    const std::uint64_t before = AllocationCount();
    auto* p = make();
    // Keeps the compiler from dropping a new and delete pair whose memory is otherwise unused.
    benchmark::DoNotOptimize(p);
    const bool counted = AllocationCount() - before == 1;
    free(p);
    return counted;
  };
  // An alignment of 64 is beyond the default for new, so the last case's plain "new Wide" picks
  // the aligned form by itself.
  const std::align_val_t wide{alignof(Wide)};
  return once([] { return ::operator new(8); }, [](void* p) { ::operator delete(p); }) &&
         once([] { return ::operator new[](8); }, [](void* p) { ::operator delete[](p); }) &&
         once([&] { return ::operator new(64, wide); },
              [&](void* p) { ::operator delete(p, wide); }) &&
         once([&] { return ::operator new[](64, wide); },
              [&](void* p) { ::operator delete[](p, wide); }) &&
         once([] { return ::operator new(8, std::nothrow); },
              [](void* p) { ::operator delete(p, std::nothrow); }) &&
         once([] { return ::operator new[](8, std::nothrow); },
              [](void* p) { ::operator delete[](p, std::nothrow); }) &&
         once([&] { return ::operator new(64, wide, std::nothrow); },
              [&](void* p) { ::operator delete(p, wide, std::nothrow); }) &&
         once([&] { return ::operator new[](64, wide, std::nothrow); },
              [&](void* p) { ::operator delete[](p, wide, std::nothrow); }) &&
         once([] { return new Wide; }, [](Wide* p) { delete p; });
}
}  // namespace hatch::bench

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
// The nothrow forms skip Allocate, so a failure reaches the caller as null and not as
// std::bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return TryAllocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return TryAllocate(size, static_cast<std::size_t>(align));
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
// The compiler may choose the sized forms when it knows the size; free does not need it, so it is
// ignored.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
// A nothrow new-expression calls these when the object's constructor throws.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
