#pragma once
// Heap blocks recycled by size class, for what the frame loop makes and drops every frame
// (routine frames, large call captures): the first block of a size is allocated, every
// later one is a block given back before. Blocks are never returned to the heap; the
// pool's high-water mark is the most blocks of each class alive at once.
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
