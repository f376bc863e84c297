#pragma once
// Delivers the advertising SDK's events at the end of every frame of a loop, on real time:
// each frame's end calls Sdk::Current().ads->Pump(the frame's unscaled seconds), so the
// mediation installed at that moment (a test's SdkScope included) is the one pumped.
//
//   AdPump pump(runtime.loop());   // for as long as the loop runs ads
#include "platform/time/FrameLoop.h"

namespace hatch {

class AdPump {
 public:
  explicit AdPump(FrameLoop& loop);
  ~AdPump();
  AdPump(const AdPump&) = delete;
  AdPump& operator=(const AdPump&) = delete;

 private:
  FrameLoop& loop_;
  int hook_;
};

}  // namespace hatch
