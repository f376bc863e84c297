#pragma once
#include <functional>
#include <utility>

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

// Moves a value from what the getter reads at the start to `end` (or by `end`, relative),
// through the setter.
template <class T>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Begin(bool relative) override {
    start_ = getter_();
    if (relative) end_ = TweenValue<T>::Offset(start_, end_);
  }
  void Apply(const TweenProgress& p) override {
    T value = TweenValue<T>::Lerp(start_, end_, p.eased);
    if (p.increments != 0) value = TweenValue<T>::Repeat(value, start_, end_, p.increments);
    setter_(value);
  }
  float Distance() const override { return TweenValue<T>::Distance(start_, end_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace hatch
