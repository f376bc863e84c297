#pragma once
// Heap allocations made by this process since start; benchmarks report the per-frame delta.
#include <cstdint>

namespace hatch::bench {
std::uint64_t AllocationCount();
}
