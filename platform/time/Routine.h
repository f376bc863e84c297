#pragma once
// Routines: C++20 coroutines run by the frame loop. A routine is started on a Behaviour,
// runs until its first co_await, and stops with its component or its object's deactivation.
// While it runs it is inside an OwnerScope of that component, so what it starts is owned too.
//
//   class Lamp : public Behaviour {
//     Routine Blink(float period) {   // a member function: its frame holds `this` and a copy
//       co_await Wait(period);        // of every argument, so nothing it reads can dangle
//       co_await WaitRealtime(0.2f);  // real seconds, whatever the time scale
//       co_await NextFrame();
//       co_await Until([this] { return ready; });
//       co_await EndOfFrame();
//       co_await Other();             // a nested routine, run to its end
//     }
//     void Start() override { StartRoutine(Blink(0.5f)); }
//   };
//
// Never write a routine as a capturing lambda: `StartRoutine([this, n] -> Routine {...}())`
// dangles. The lambda object holds the captures, the coroutine frame holds only a pointer to
// the lambda, and the lambda dies at the end of the statement that made the coroutine; the
// first resume after a wait reads freed memory. With GCC such a lambda fails to compile (see
// promise_type; other compilers don't show the closure to the promise). Likewise a routine taking a
// reference keeps only the reference: take arguments by value.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "platform/time/BlockPool.h"
#include "platform/time/Callback.h"

namespace hatch {

class RoutineRunner;

class [[nodiscard]] Routine {
  // A closure with captures whose call makes a Routine: the coroutine is its own body.
  template <class First, class... Rest>
  static constexpr bool IsCapturingRoutineLambda() {
    using Closure = std::remove_cvref_t<First>;
    if constexpr (std::is_class_v<Closure> && !std::is_empty_v<Closure> &&
                  std::is_invocable_v<Closure&, Rest&...>)
      return std::is_same_v<std::invoke_result_t<Closure&, Rest&...>, Routine>;
    else
      return false;
  }

 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    promise_type() = default;
    // Sees the routine's parameters; for a lambda the first is its closure object.
    template <class First, class... Rest>
    explicit promise_type(First&, Rest&...) {
      static_assert(!IsCapturingRoutineLambda<First, Rest...>(),
                    "A routine made by a capturing lambda dangles once the lambda is gone: "
                    "make it a member function of the component, taking arguments by value");
    }

    // Frames come from the BlockPool: starting a routine allocates nothing once warm.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      BlockPool::Give(frame, size);
    }

    RoutineRunner* runner = nullptr;
    std::uint32_t slot = 0;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // co_await on a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().runner = parent.promise().runner;
    handle_.promise().slot = parent.promise().slot;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind { Seconds, Realtime, NextFrame, EndOfFrame, Until };

struct WaitFor {
  WaitKind kind;
  double seconds = 0;
  Callback<bool()> predicate = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitFor Wait(float seconds) {
  return {WaitKind::Seconds, seconds};
}
inline WaitFor WaitRealtime(float seconds) {
  return {WaitKind::Realtime, seconds};
}
inline WaitFor NextFrame() {
  return {WaitKind::NextFrame};
}
inline WaitFor EndOfFrame() {
  return {WaitKind::EndOfFrame};
}
inline WaitFor Until(Callback<bool()> predicate) {
  return {WaitKind::Until, 0, std::move(predicate)};
}

struct RoutineHandle {
  std::uint32_t slot = 0, generation = 0;
  bool valid() const { return generation != 0; }
};

}  // namespace hatch
