#pragma once
// Heap allocations made by this process since start; benchmarks report the per-frame delta.
// Bullet's are in it where they reach the heap: Bullet allocates from its pool (BulletHeap),
// which fetches its memory through operator new; BulletHeap::stats() tells how many Bullet
// asked of the pool.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace hatch::bench {

std::uint64_t AllocationCount();
// Whether each replaceable form of operator new (plain, array, aligned, nothrow and their
// mixes) moved the count by one: a bench that reports zero checks it first.
bool CountsEveryFormOfNew();

// Called on every allocation, outside any other call of the hook (what it allocates itself
// is counted but not reported to it). For benches that look for where allocations come from.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

// Sets the counter `name`: allocations since `before`, per benchmark iteration.
inline void ReportAllocations(benchmark::State& state, std::uint64_t before,
                              const char* name = "allocs/frame") {
  state.counters[name] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                            static_cast<double>(state.iterations()));
}

}  // namespace hatch::bench
