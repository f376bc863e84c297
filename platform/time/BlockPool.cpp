#include "platform/time/BlockPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HATCH_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HATCH_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HATCH_POISON(p, n) ((void)(p), (void)(n))
#define HATCH_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace hatch {
namespace {

constexpr std::size_t kSmallest = 64;  // bytes in class 0; each class doubles
constexpr int kClasses = 11;           // up to 64 KiB; larger blocks go to the heap

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kFirstBatch = 4 * 1024;     // bytes fetched at once for a class, at first
constexpr std::size_t kLargestBatch = 64 * 1024;  // and at most

struct Pool {
  std::mutex lock;  // any thread may take and give; the frame loop never contends
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::size_t, kClasses> made{};  // blocks of each class fetched so far
};

// Never destroyed: a static object torn down after the pool may still give blocks back.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

int ClassOf(std::size_t size) {
  if (size <= kSmallest) return 0;
  return std::bit_width((size - 1) / kSmallest);
}

std::size_t BytesOf(int sizeClass) {
  return kSmallest << sizeClass;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
  const int c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  Pool& pool = ThePool();
  std::lock_guard guard(pool.lock);
  if (!pool.free[c]) {
    // As many blocks as the class has had (4 KiB of them at first), in one fetch: a new high
    // of blocks alive at once allocates at each doubling only. The rest are parked.
    const std::size_t bytes = BytesOf(c);
    const std::size_t batch = std::clamp<std::size_t>(std::max(pool.made[c], kFirstBatch / bytes),
                                                      1, kLargestBatch / bytes);
    auto* run = static_cast<char*>(::operator new(batch* bytes));
    pool.made[c] += batch;
    for (std::size_t i = batch; i-- > 0;) {
      auto* parked = reinterpret_cast<FreeBlock*>(run + i * bytes);
      parked->next = pool.free[c];
      pool.free[c] = parked;
      if (i > 0) HATCH_POISON(run + i * bytes + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
    }
  }
  FreeBlock* block = pool.free[c];
  HATCH_UNPOISON(block, BytesOf(c));
  pool.free[c] = block->next;
  return block;
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const int c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard guard(pool.lock);
  auto* parked = static_cast<FreeBlock*>(block);
  parked->next = pool.free[c];
  pool.free[c] = parked;
  // A parked block is off limits: a use after Give is reported as a use after free.
  HATCH_POISON(static_cast<char*>(block) + sizeof(FreeBlock), BytesOf(c) - sizeof(FreeBlock));
}

}  // namespace hatch
