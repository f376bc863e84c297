#pragma once
// A move-only callable that costs no allocation to make, move or drop once warm: what
// delayed calls, tweens and sequences hold, so that starting one allocates nothing. A
// capture of up to kInline bytes (a few pointers or values, a std::function) sits inside
// it; a larger one lives in a BlockPool block recycled from the callables before. Made
// implicitly from any lambda, function object or std::function; an empty std::function or
// a null pointer makes an empty Callback.
//
//   Callback<void()> done = [this] { Hide(); };
//   Callback<float()> read = [t = &transform()] { return t->position().y; };
//   if (done) done();
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/time/BlockPool.h"

namespace hatch {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  static constexpr std::size_t kInline = 48;

  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
           std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
      Callback(F&& f) {  // NOLINT: converts implicitly, like std::function
    using D = std::remove_cvref_t<F>;
    static_assert(alignof(D) <= alignof(std::max_align_t), "Over-aligned callables don't fit");
    if constexpr (std::is_constructible_v<bool, const D&> && !std::is_class_v<D>) {
      if (!static_cast<bool>(f)) return;  // a null function pointer
    } else if constexpr (requires(const D& d) { d == nullptr; }) {
      if (f == nullptr) return;  // an empty std::function
    }
    if constexpr (Fits<D>()) {
      ::new (storage_) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      void* block = BlockPool::Take(sizeof(D));
      ::new (block) D(std::forward<F>(f));
      *reinterpret_cast<void**>(storage_) = block;
      ops_ = &kPooledOps<D>;
    }
  }
  Callback(Callback&& other) noexcept { MoveFrom(other); }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

  void Reset() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

 private:
  struct Ops {
    R (*call)(void* storage, Args&&...);
    void (*move)(void* from, void* to) noexcept;  // moves into `to`, leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };
  template <class D>
  static constexpr bool Fits() {
    return sizeof(D) <= kInline && std::is_nothrow_move_constructible_v<D>;
  }
  template <class D>
  static D& Inline(void* storage) {
    return *std::launder(static_cast<D*>(storage));
  }
  template <class D>
  static D& Pooled(void* storage) {
    return *static_cast<D*>(*static_cast<void**>(storage));
  }
  template <class D>
  static constexpr Ops kInlineOps{
      [](void* s, Args&&... args) -> R { return Inline<D>(s)(std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept {
        D& f = Inline<D>(from);
        ::new (to) D(std::move(f));
        f.~D();
      },
      [](void* s) noexcept { Inline<D>(s).~D(); }};
  template <class D>
  static constexpr Ops kPooledOps{
      [](void* s, Args&&... args) -> R { return Pooled<D>(s)(std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept { *static_cast<void**>(to) = *static_cast<void**>(from); },
      [](void* s) noexcept {
        Pooled<D>(s).~D();
        BlockPool::Give(*static_cast<void**>(s), sizeof(D));
      }};

  void MoveFrom(Callback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  const Ops* ops_ = nullptr;  // first, so that testing for a callback reads one word
  alignas(std::max_align_t) mutable unsigned char storage_[kInline];
};

}  // namespace hatch
