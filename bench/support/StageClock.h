#pragma once
// Time spent in each frame stage, told by the loop's stage probe.
//
//   StageClock clock;
//   rt.loop().SetStageProbe(&StageClock::OnStage, &clock);
//   ... frames ...
//   const double late = clock.In(FrameStage::LateUpdate);  // seconds
#include <chrono>

#include "platform/time/FrameLoop.h"

namespace hatch::bench {

struct StageClock {
  using Clock = std::chrono::steady_clock;
  static constexpr int kStages = static_cast<int>(FrameStage::Count);

  FrameStage stage = FrameStage::Count;  // the one running now; Count outside a frame
  Clock::time_point began;
  double seconds[kStages] = {};

  // Adds the time since the last change to the stage that ran, then starts `next`.
  void Enter(FrameStage next) {
    const Clock::time_point now = Clock::now();
    if (stage != FrameStage::Count)
      seconds[static_cast<int>(stage)] += std::chrono::duration<double>(now - began).count();
    stage = next;
    began = now;
  }
  static void OnStage(FrameStage next, void* context) {
    static_cast<StageClock*>(context)->Enter(next);
  }
  double In(FrameStage s) const { return seconds[static_cast<int>(s)]; }
};

}  // namespace hatch::bench
