#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numeric>
#include <set>

#include "platform/time/BlockPool.h"
#include "platform/time/Callback.h"

namespace hatch {
namespace {

// A capture of `N` ints that sums them into `out` and counts its live copies in `alive`.
template <std::size_t N>
Callback<void()> SumOf(int& out, const std::shared_ptr<int>& alive) {
  std::array<int, N> values{};
  std::iota(values.begin(), values.end(), 1);
  return [values, &out, alive] { out = std::accumulate(values.begin(), values.end(), 0); };
}

template <class T>
class Callbacks : public ::testing::Test {};
// Inline (a few bytes), at the inline limit's edge, and pooled (beyond it).
using Sizes =
    ::testing::Types<std::integral_constant<std::size_t, 2>, std::integral_constant<std::size_t, 6>,
                     std::integral_constant<std::size_t, 100>>;
TYPED_TEST_SUITE(Callbacks, Sizes);

TYPED_TEST(Callbacks, RunAfterMovesAndDestroyTheirCaptureExactlyOnce) {
  constexpr std::size_t n = TypeParam::value;
  constexpr int sum = static_cast<int>(n * (n + 1) / 2);
  auto alive = std::make_shared<int>();
  int out = 0;
  {
    Callback<void()> a = SumOf<n>(out, alive);
    EXPECT_EQ(alive.use_count(), 2);
    Callback<void()> b = std::move(a);
    EXPECT_FALSE(a);
    Callback<void()> c;
    c = std::move(b);
    c();
    EXPECT_EQ(out, sum);
    EXPECT_EQ(alive.use_count(), 2);
    int other = 0;
    c = SumOf<1>(other, alive);  // the old capture goes
    EXPECT_EQ(alive.use_count(), 2);
    c();
    EXPECT_EQ(other, 1);
    c = nullptr;
    EXPECT_EQ(alive.use_count(), 1);
    c = SumOf<n>(out, alive);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

TEST(BlockPool, HandsBackGivenBlocksForAnySizeOfTheirClass) {
  void* a = BlockPool::Take(100);
  void* b = BlockPool::Take(100);
  EXPECT_NE(a, b);
  BlockPool::Give(a, 100);
  EXPECT_EQ(BlockPool::Take(120), a) << "100 and 120 bytes share a class";
  BlockPool::Give(b, 100);
  void* small = BlockPool::Take(8);
  EXPECT_NE(small, b) << "a smaller class has its own blocks";
  // Beyond the largest class blocks come from the heap and go back to it.
  void* huge = BlockPool::Take(1 << 20);
  static_cast<char*>(huge)[(1 << 20) - 1] = 1;
  BlockPool::Give(huge, 1 << 20);
  BlockPool::Give(small, 8);
  BlockPool::Give(a, 120);
}

}  // namespace
}  // namespace hatch
