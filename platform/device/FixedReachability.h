#pragma once
#include "platform/device/Reachability.h"

namespace hatch {

// Test double: answers what it was told.
class FixedReachability final : public Reachability {
 public:
  explicit FixedReachability(bool reachable = true) : reachable_(reachable) {}
  bool IsReachable() const override { return reachable_; }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace hatch
