#pragma once
// Bullet's memory. Every allocation Bullet makes (btAlignedAlloc: shapes, objects, a pair's
// collision algorithm, a compound's child list, a manifold list growing back) comes from here,
// in blocks of a few sizes kept on free lists: what Bullet gives back is handed out again, so
// its churn from step to step leaves the heap alone once it has met its high. The memory comes
// from operator new (slabs of 64 KiB cut into the small blocks, one fetch for each large one)
// and is never given back, so a program's counting operator new sees exactly what Bullet takes
// from the heap. Handed to Bullet before main (so no block of Bullet's default allocator is
// ever freed here), for the whole process; locked, so any thread may use Bullet.
//
//   const BulletHeap::Stats before = BulletHeap::stats();
//   world.Step(0.02f);
//   const auto asked = BulletHeap::stats().requests - before.requests;  // Bullet's allocations
//   const auto fetched = BulletHeap::stats().fetched - before.fetched;  // heap fetches for them
#include <cstddef>
#include <cstdint>

namespace hatch::BulletHeap {

struct Stats {
  std::uint64_t requests = 0;  // allocations asked for
  std::uint64_t fetched = 0;   // operator new calls made to serve them
  std::size_t blocksOut = 0;   // handed out and not given back
  std::size_t bytesHeld = 0;   // fetched from the heap so far
};
Stats stats();

// What Bullet calls. Any alignment up to 16 comes from the free lists; a larger one, or a
// block over 1 GiB, is fetched on its own and given back to the heap when freed.
void* Allocate(std::size_t size, int alignment);
void Free(void* block);

}  // namespace hatch::BulletHeap
