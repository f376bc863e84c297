#pragma once
// Heap blocks recycled by size class, for what the frame loop makes and drops every frame
// (routine frames, large call captures): a block given back before is handed out again, and
// when none is parked a class fetches as many as it has had (4 KiB of them at first, 64 KiB at
// most) in one go, so a new high of blocks alive at once allocates at each doubling only.
// Blocks are never returned to the heap.
//
//   void* p = BlockPool::Take(size);  ...  BlockPool::Give(p, size);  // the same size
#include <cstddef>

namespace hatch {

class BlockPool {
 public:
  // A block of at least `size` bytes, aligned for any scalar type.
  static void* Take(std::size_t size);
  // Hands back a block from Take(size).
  static void Give(void* block, std::size_t size) noexcept;
};

}  // namespace hatch
