#pragma once
// Where the engine keeps its drivers: blocks of a few sizes, taken from slabs and reused once
// a tween ends, so that starting a tween allocates nothing once the pool has grown to the
// number of tweens running at once. A driver larger than the largest block, or one handed
// over already made, lives on the heap instead.
//
//   std::uint8_t kind;
//   TweenDriver* d = pool.Make<FloatDriver>(kind, &value, 1.f);
//   ...
//   pool.Free(d, kind);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/tween/TweenDriver.h"

namespace hatch {

class DriverPool {
 public:
  static constexpr std::uint8_t kHeap = 0xff;  // made with new, freed with delete

  DriverPool() = default;
  DriverPool(const DriverPool&) = delete;
  DriverPool& operator=(const DriverPool&) = delete;

  template <class D, class... A>
  TweenDriver* Make(std::uint8_t& kind, A&&... args) {
    static_assert(alignof(D) <= kAlign, "Drivers are aligned to at most 16 bytes");
    constexpr std::uint8_t c = ClassOf(sizeof(D));
    kind = c;
    if constexpr (c == kHeap) {
      return new D(std::forward<A>(args)...);
    } else {
      void* block = Take(c);
      return ::new (block) D(std::forward<A>(args)...);
    }
  }

  void Free(TweenDriver* driver, std::uint8_t kind) {
    if (!driver) return;
    if (kind == kHeap) {
      delete driver;
      return;
    }
    driver->~TweenDriver();
    free_[kind].push_back(driver);
  }

 private:
  static constexpr std::size_t kAlign = 16;
  static constexpr std::size_t kSizes[] = {64, 128, 256, 512};
  static constexpr std::size_t kClasses = std::size(kSizes);
  static constexpr std::size_t kPerSlab = 64;

  static constexpr std::uint8_t ClassOf(std::size_t size) {
    for (std::uint8_t c = 0; c < kClasses; ++c)
      if (size <= kSizes[c]) return c;
    return kHeap;
  }

  void* Take(std::uint8_t c) {
    std::vector<void*>& free = free_[c];
    if (free.empty()) {
      // A whole slab at once: one allocation per kPerSlab drivers while the pool grows.
      slabs_.push_back(std::make_unique<Block[]>(kSizes[c] / sizeof(Block) * kPerSlab));
      std::byte* base = reinterpret_cast<std::byte*>(slabs_.back().get());
      blocks_[c] += kPerSlab;
      free.reserve(blocks_[c]);  // so that freeing never grows it
      for (std::size_t i = kPerSlab; i-- > 0;) free.push_back(base + i * kSizes[c]);
    }
    void* block = free.back();
    free.pop_back();
    return block;
  }

  struct alignas(kAlign) Block {
    std::byte bytes[kAlign];
  };
  std::vector<std::unique_ptr<Block[]>> slabs_;
  std::vector<void*> free_[kClasses];
  std::size_t blocks_[kClasses] = {};
};

}  // namespace hatch
