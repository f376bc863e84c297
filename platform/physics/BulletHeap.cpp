#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace hatch::BulletHeap {
namespace {

// Every block starts with this, so a free knows its size; the payload follows it.
struct alignas(16) Header {
  Header* next;          // the free list's link, while it is free
  std::uint32_t kind;    // its size class, or kOwn
  std::uint32_t offset;  // from the start of what was fetched to the payload
};
constexpr std::size_t kHeader = sizeof(Header);
static_assert(kHeader == 16);

// Blocks (header included) of 32 to 256 bytes in steps of 16, then powers of two to 1 GiB.
constexpr int kSteps = 16;
constexpr int kLargestShift = 30;
constexpr int kKinds = kSteps + kLargestShift - 8;
constexpr std::uint32_t kOwn = ~0u;  // fetched on its own, given back when freed
constexpr std::size_t kSlab = 64 * 1024;
constexpr std::size_t kLargestCut = 4096;  // larger blocks are fetched one by one

std::uint32_t KindOf(std::size_t total) {
  if (total <= kSteps * 16) return static_cast<std::uint32_t>((total + 15) / 16 - 1);
  if (total > (std::size_t{1} << kLargestShift)) return kOwn;
  return static_cast<std::uint32_t>(kSteps + std::bit_width(total - 1) - 9);
}

std::size_t BlockSize(std::uint32_t kind) {
  return kind < kSteps ? (kind + 1) * 16 : std::size_t{1} << (kind - kSteps + 9);
}

class Heap {
 public:
  void* Allocate(std::size_t size, std::size_t alignment) {
    std::lock_guard lock(mutex_);
    ++stats_.requests;
    ++stats_.blocksOut;
    const std::uint32_t kind = alignment <= kHeader ? KindOf(size + kHeader) : kOwn;
    if (kind == kOwn) return Own(size, std::max(alignment, kHeader));
    Header* block = free_[kind];
    if (block) {
      free_[kind] = block->next;
    } else {
      block = Fetch(BlockSize(kind));
      block->kind = kind;
      block->offset = kHeader;
    }
    void* payload = block + 1;
    ASAN_UNPOISON_MEMORY_REGION(payload, BlockSize(kind) - kHeader);
    return payload;
  }

  void Free(void* payload) {
    if (!payload) return;
    std::lock_guard lock(mutex_);
    --stats_.blocksOut;
    Header* block = static_cast<Header*>(payload) - 1;
    if (block->kind == kOwn) {
      const std::size_t offset = block->offset;
      ::operator delete (static_cast<char*>(payload) - offset, std::align_val_t{offset});
      return;
    }
    ASAN_POISON_MEMORY_REGION(payload, BlockSize(block->kind) - kHeader);
    block->next = free_[block->kind];
    free_[block->kind] = block;
  }

  Stats stats() {
    std::lock_guard lock(mutex_);
    return stats_;
  }

 private:
  // A new block of `bytes`, cut from the current slab when small.
  Header* Fetch(std::size_t bytes) {
    if (bytes > kLargestCut) return static_cast<Header*>(FetchFromHeap(bytes));
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
      // The slab's first slot links to the one before, so every slab stays reachable.
      auto* slab = static_cast<char*>(FetchFromHeap(kSlab));
      *reinterpret_cast<char**>(slab) = lastSlab_;
      lastSlab_ = slab;
      cursor_ = slab + kHeader;
      end_ = slab + kSlab;
    }
    auto* block = reinterpret_cast<Header*>(cursor_);
    cursor_ += bytes;
    return block;
  }

  void* FetchFromHeap(std::size_t bytes) {
    ++stats_.fetched;
    stats_.bytesHeld += bytes;
    return ::operator new(bytes);
  }

  // Over-aligned or huge: fetched with room for the header before an aligned payload.
  void* Own(std::size_t size, std::size_t alignment) {
    ++stats_.fetched;  // held only while out: not in bytesHeld
    char* start =
        static_cast<char*>(::operator new (size + alignment, std::align_val_t{alignment}));
    char* payload = start + alignment;
    Header* block = reinterpret_cast<Header*>(payload) - 1;
    block->kind = kOwn;
    block->offset = static_cast<std::uint32_t>(alignment);
    return payload;
  }

  std::mutex mutex_;
  Header* free_[kKinds] = {};
  char* lastSlab_ = nullptr;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  Stats stats_;
};

// Never destroyed: Bullet objects owned by other statics may be freed after main returns.
Heap& TheHeap() {
  static Heap* heap = new Heap;
  return *heap;
}

void* BulletAllocate(std::size_t size, int alignment) {
  return Allocate(size, alignment);
}
void BulletFree(void* block) {
  Free(block);
}

// Before main, so no block Bullet allocates comes from its default allocator and is freed here.
[[maybe_unused]] const bool installed =
    (btAlignedAllocSetCustomAligned(&BulletAllocate, &BulletFree), true);

}  // namespace

Stats stats() {
  return TheHeap().stats();
}

void* Allocate(std::size_t size, int alignment) {
  return TheHeap().Allocate(std::max<std::size_t>(size, 1),
                            static_cast<std::size_t>(std::max(alignment, 1)));
}

void Free(void* block) {
  TheHeap().Free(block);
}

}  // namespace hatch::BulletHeap
