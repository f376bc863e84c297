#pragma once
#include "platform/device/Reachability.h"

namespace hatch {

// Real: some non-loopback interface with an address is up and running (getifaddrs).
// `--offline` forces it off with SetForcedOffline(true).
class NetworkReachability final : public Reachability {
 public:
  bool IsReachable() const override;
  void SetForcedOffline(bool offline) { forcedOffline_ = offline; }
  bool forcedOffline() const { return forcedOffline_; }

 private:
  bool forcedOffline_ = false;
};

}  // namespace hatch
