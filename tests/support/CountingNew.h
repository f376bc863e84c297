#pragma once
// Heap allocations made by this program so far, counted by a replaced global operator new.
// Link `hatch_counting_new` only into a program of its own: every allocation in it counts.
//
//   const std::size_t before = hatch::test::HeapAllocations();
//   event.Invoke(1);
//   EXPECT_EQ(hatch::test::HeapAllocations(), before);
#include <cstddef>

namespace hatch::test {

std::size_t HeapAllocations();

}  // namespace hatch::test
