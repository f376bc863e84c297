#pragma once
// Moves a value from what it reads at the start to `end` (or by `end`, relative). `Access`
// reads and writes the value: a property bound directly (no call through a pointer), or a
// getter and setter handed in.
//
//   ValueDriver<float, FloatAccess> d(FloatAccess{&glow}, 1.f);
#include <type_traits>
#include <utility>

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

struct FloatAccess;

// Access is { T Get(); void Set(const T&); static constexpr bool kGameCode; }.
template <class T, class Access>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(Access access, T end) : access_(std::move(access)), end_(end) {}

  void Begin(bool relative) override {
    start_ = access_.Get();
    if (relative) end_ = TweenValue<T>::Offset(start_, end_);
  }
  void Apply(const TweenProgress& p) override { Write(p.eased, p.increments); }
  // Apply without the call through the vtable, for the engine's sweep.
  void Write(float eased, int increments) {
    T value = TweenValue<T>::Lerp(start_, end_, eased);
    if (increments != 0) value = TweenValue<T>::Repeat(value, start_, end_, increments);
    access_.Set(value);
  }
  float Distance() const override { return TweenValue<T>::Distance(start_, end_); }
  bool RunsGameCode() const override { return Access::kGameCode; }
  bool InPlaceFloat() const override {
    return std::is_same_v<T, float> && std::is_same_v<Access, FloatAccess>;
  }

 private:
  Access access_;
  T start_{};
  T end_;
};

// A float in place.
struct FloatAccess {
  static constexpr bool kGameCode = false;
  float* value;
  float Get() const { return *value; }
  void Set(float v) const { *value = v; }
};
using FloatDriver = ValueDriver<float, FloatAccess>;

// A getter and a setter of game code.
template <class T, class G, class S>
struct CallAccess {
  static constexpr bool kGameCode = true;
  G get;
  S set;
  T Get() { return get(); }
  void Set(const T& v) { set(v); }
};

// A field of a component, through a pointer to member.
template <class C, class T>
struct FieldAccess {
  static constexpr bool kGameCode = false;
  C* object;
  T C::*field;
  T Get() const { return object->*field; }
  void Set(const T& v) const { object->*field = v; }
};

}  // namespace hatch
