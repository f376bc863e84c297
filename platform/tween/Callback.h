#pragma once
// A callable kept inline, never on the heap: what tweens and sequences hold for their
// callbacks, so that starting one allocates nothing. It takes any callable up to kCapacity
// bytes (a lambda capturing a few pointers or values, a std::function); a bigger one is a
// compile error that says so. Move-only. An empty std::function or a null pointer makes an
// empty Callback.
//
//   Callback<void()> done = [this] { Hide(); };
//   if (done) done();
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace hatch {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  static constexpr std::size_t kCapacity = 48;

  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
           std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
      Callback(F&& f) {  // NOLINT: converts implicitly, like std::function
    using D = std::remove_cvref_t<F>;
    static_assert(sizeof(D) <= kCapacity,
                  "This callable is too big to keep inline in a Callback: capture less (a "
                  "pointer to a struct of the values) or raise Callback::kCapacity");
    static_assert(alignof(D) <= alignof(std::max_align_t), "Over-aligned callables don't fit");
    if constexpr (std::is_constructible_v<bool, const D&> && !std::is_class_v<D>) {
      if (!static_cast<bool>(f)) return;  // a null function pointer
    } else if constexpr (requires(const D& d) { d == nullptr; }) {
      if (f == nullptr) return;  // an empty std::function
    }
    ::new (storage_) D(std::forward<F>(f));
    ops_ = &kOps<D>;
  }
  Callback(Callback&& other) noexcept { MoveFrom(other); }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*move)(void* from, void* to);  // moves into `to` and destroys `from`
    void (*destroy)(void*);
  };
  template <class D>
  static constexpr Ops kOps = {[](void* p, Args&&... args) -> R {
                                 return (*static_cast<D*>(p))(std::forward<Args>(args)...);
                               },
                               [](void* from, void* to) {
                                 ::new (to) D(std::move(*static_cast<D*>(from)));
                                 static_cast<D*>(from)->~D();
                               },
                               [](void* p) { static_cast<D*>(p)->~D(); }};

  void MoveFrom(Callback& other) {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;  // first, so that testing for a callback reads one word
  alignas(std::max_align_t) mutable std::byte storage_[kCapacity];
};

}  // namespace hatch
