#pragma once
#include <utility>
#include "platform/time/Callback.h"

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

// A relative change applied as a difference to whatever the value is now, so several of
// them on one value add up instead of fighting. `shift(from, to)` moves the value by the
// change between two offsets.
template <class T>
class BlendDriver final : public TweenDriver {
 public:
  BlendDriver(T by, Callback<void(const T& from, const T& to)> shift)
      : by_(by), shift_(std::move(shift)) {}

  void Begin(bool) override { applied_ = T(0.f); }
  void Apply(const TweenProgress& p) override {
    const T offset = by_ * (p.eased + static_cast<float>(p.increments));
    shift_(applied_, offset);
    applied_ = offset;
  }
  float Distance() const override { return TweenValue<T>::Distance(T(0.f), by_); }

 private:
  T by_;
  Callback<void(const T&, const T&)> shift_;
  T applied_ = T(0.f);
};

}  // namespace hatch
