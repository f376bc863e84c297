// Its own program: it counts heap allocations with a replaced operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/OwnerScope.h"
#include "platform/time/Runtime.h"
#include "tests/support/CountingNew.h"

namespace hatch {
namespace {

using Lines = std::vector<std::string>;

// Has no behaviour of its own; it only serves as an owner for listeners.
class Listening : public Component {
  HATCH_COMPONENT(Listening, Component)
};
HATCH_REGISTER(Listening, [](auto&) {})

class Events : public ::testing::Test {
 protected:
  Listening* MakeListener(const char* name) {
    return GameObject::Create(name)->AddComponent<Listening>();
  }
  Runtime rt;
  Event<int> event;
  Lines calls;
};

// A listener's owner is the argument after the function or, if that is left out, the current
// OwnerScope. With neither, as for "free", it stays until removed.
TEST_F(Events, ASubscriptionEndsWithTheComponentThatMadeIt) {
  Listening* a = MakeListener("a");
  Listening* b = MakeListener("b");
  {
    OwnerScope scope(a);  // as inside a's hook
    event.AddListener([this](int v) { calls.push_back("a" + std::to_string(v)); });
  }
  event.AddListener([this](int v) { calls.push_back("b" + std::to_string(v)); }, b);
  event.AddListener([this](int v) { calls.push_back("free" + std::to_string(v)); });
  event.Invoke(1);
  Destroy(&a->gameObject());
  DestroyImmediate(&b->gameObject());
  EXPECT_EQ(event.listenerCount(), 2);  // b is gone, a's object lives to the frame's end
  rt.Step();
  event.Invoke(2);
  EXPECT_EQ(calls, (Lines{"a1", "b1", "free1", "free2"}));
  EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(Events, EachListenerRunsAsItsOwner) {
  Listening* a = MakeListener("a");
  std::vector<Object*> owners;
  event.AddListener([&owners](int) { owners.push_back(OwnerScope::Current()); }, a);
  event.AddListener([&owners](int) { owners.push_back(OwnerScope::Current()); }, nullptr);
  // Makes another component current around the raise, so an owner leaking in from the caller would
  // show up in place of the expected nullptr.
  OwnerScope raiser(MakeListener("raiser"));
  event.Invoke(0);
  EXPECT_EQ(owners, (std::vector<Object*>{a, nullptr}));
}

TEST_F(Events, ListenersAddedDuringARaiseWaitAndRemovedOnesStopAtOnce) {
  int later = 0;
  int removedSelf = 0;
  event.AddListener([&](int) {
    calls.push_back("adder");
    // Runs on both raises, but what it adds first runs on the raise after: the second Invoke logs
    // "added" once although two exist by then.
    event.AddListener([this](int) { calls.push_back("added"); });
  });
  event.AddListener([&](int) {
    calls.push_back("remover");
    // Captured by reference because the id is only assigned further down. On the second raise that
    // id is already gone, and removing it again changes nothing.
    event.RemoveListener(later);
  });
  later = event.AddListener([this](int) { calls.push_back("removed"); });
  int self = 0;
  self = event.AddListener([&](int) {
    ++removedSelf;
    // Removes the listener that is running at this moment; the count of 1 after two raises shows
    // that it ended there.
    event.RemoveListener(self);
  });
  event.Invoke(0);
  EXPECT_EQ(calls, (Lines{"adder", "remover"}));
  EXPECT_EQ(removedSelf, 1);
  calls.clear();
  event.Invoke(0);
  EXPECT_EQ(calls, (Lines{"adder", "remover", "added"}));
  EXPECT_EQ(removedSelf, 1);
  EXPECT_EQ(event.listenerCount(), 4);  // adder, remover and two added
}

TEST_F(Events, ANestedRaiseRunsEveryListenerAgainInside) {
  event.AddListener([this](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    // The inner raise finishes before the outer one moves on, so "second1" comes before "second0".
    // The depth check ends the recursion.
    if (depth == 0) event.Invoke(1);
  });
  event.AddListener([this](int depth) { calls.push_back("second" + std::to_string(depth)); });
  event.Invoke(0);
  EXPECT_EQ(calls, (Lines{"outer0", "outer1", "second1", "second0"}));
}

TEST_F(Events, RemovingAllDuringARaiseStopsTheRest) {
  event.AddListener([this](int) {
    calls.push_back("first");
    event.RemoveAllListeners();
  });
  event.AddListener([this](int) { calls.push_back("second"); });
  event.Invoke(0);
  event.Invoke(0);
  EXPECT_EQ(calls, (Lines{"first"}));
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(Events, ARaiseAllocatesNothing) {
  Listening* a = MakeListener("a");
  const std::string big(64, 'x');  // a capture too big for the function's inline storage
  int total = 0;
  for (int i = 0; i < 8; ++i)
    event.AddListener([&total, big](int v) { total += v + static_cast<int>(big.size()); }, a);
  event.AddListener(
      [&](int v) {
        // Only a raise of 1 nests, so each outer raise goes exactly two levels deep.
        if (v == 1) event.Invoke(0);
      },
      nullptr);  // nested raise
  // Puts a removal in the list's past before anything is measured.
  event.RemoveListener(event.AddListener([](int) {}));
  // A warm-up at full nesting depth, so storage made on first use is not counted below.
  event.Invoke(1);
  const std::size_t before = test::HeapAllocations();
  for (int i = 0; i < 100; ++i) event.Invoke(1);
  EXPECT_EQ(test::HeapAllocations(), before);
  // Shows that the listeners really ran: each Invoke(1) adds 8 · 65 and its nested raise 8 · 64,
  // 1032 together.
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace hatch
