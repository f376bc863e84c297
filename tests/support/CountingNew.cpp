/*
 * Counts each call of the replaced operator new, then hands the request to malloc.
 */
#include "tests/support/CountingNew.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which operator new must not.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace hatch::test {

std::size_t HeapAllocations() {
  return allocations;
}

}  // namespace hatch::test
