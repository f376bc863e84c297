#pragma once
// Routines: C++20 coroutines run by the frame loop. A routine is started on a Behaviour,
// runs until its first co_await, and stops with its component or its object's deactivation.
//
//   Routine Blink() {
//     co_await Wait(0.5f);      // scaled seconds
//     co_await NextFrame();
//     co_await Until([&] { return ready; });
//     co_await EndOfFrame();
//     co_await Other();         // a nested routine, run to its end
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace hatch {

class RoutineRunner;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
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
  std::function<bool()> predicate = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitFor Wait(float seconds) { return {WaitKind::Seconds, seconds}; }
inline WaitFor WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
inline WaitFor NextFrame() { return {WaitKind::NextFrame}; }
inline WaitFor EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline WaitFor Until(std::function<bool()> predicate) {
  return {WaitKind::Until, 0, std::move(predicate)};
}

struct RoutineHandle {
  std::uint32_t slot = 0, generation = 0;
  bool valid() const { return generation != 0; }
};

}  // namespace hatch
