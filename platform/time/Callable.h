#pragma once
// A move-only `void()` callable that costs no allocation to make, move or drop once warm:
// a capture of up to kInline bytes sits inside it; a larger one lives in a BlockPool block,
// recycled from the calls before. Made implicitly from any lambda or function object.
//
//   Callable call = [this, payload] { Apply(payload); };
//   if (call) call();
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/time/BlockPool.h"

namespace hatch {

class Callable {
 public:
  static constexpr std::size_t kInline = 48;

  Callable() = default;
  Callable(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Callable> &&
           std::is_invocable_v<std::remove_cvref_t<F>&>)
      Callable(F&& f) {  // NOLINT: converts like std::function
    using T = std::remove_cvref_t<F>;
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned captures");
    if constexpr (Fits<T>()) {
      new (storage_) T(std::forward<F>(f));
      ops_ = &kInlineOps<T>;
    } else {
      void* block = BlockPool::Take(sizeof(T));
      new (block) T(std::forward<F>(f));
      *reinterpret_cast<void**>(storage_) = block;
      ops_ = &kPooledOps<T>;
    }
  }
  Callable(Callable&& other) noexcept { MoveFrom(other); }
  Callable& operator=(Callable&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Callable& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~Callable() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(storage_); }

 private:
  struct Ops {
    void (*call)(void* storage);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };
  template <class T>
  static constexpr bool Fits() {
    return sizeof(T) <= kInline && std::is_nothrow_move_constructible_v<T>;
  }
  template <class T>
  static T& Pooled(void* storage) {
    return *static_cast<T*>(*static_cast<void**>(storage));
  }
  template <class T>
  static constexpr Ops kInlineOps{[](void* s) { (*std::launder(static_cast<T*>(s)))(); },
                                  [](void* from, void* to) noexcept {
                                    T& f = *std::launder(static_cast<T*>(from));
                                    new (to) T(std::move(f));
                                    f.~T();
                                  },
                                  [](void* s) noexcept { std::launder(static_cast<T*>(s))->~T(); }};
  template <class T>
  static constexpr Ops kPooledOps{
      [](void* s) { Pooled<T>(s)(); },
      [](void* from, void* to) noexcept { *static_cast<void**>(to) = *static_cast<void**>(from); },
      [](void* s) noexcept {
        Pooled<T>(s).~T();
        BlockPool::Give(*static_cast<void**>(s), sizeof(T));
      }};

  void MoveFrom(Callable& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[kInline];
  const Ops* ops_ = nullptr;
};

}  // namespace hatch
