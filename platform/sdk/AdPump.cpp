/*
 * Hooks a loop's frame end for the object's lifetime, so the loop must outlive it.
 */
#include "platform/sdk/AdPump.h"

#include "platform/sdk/Sdk.h"

namespace hatch {

AdPump::AdPump(FrameLoop& loop)
    : loop_(loop), hook_(loop.AddHook(Phase::FrameEnd, [&loop] {
        Sdk::Current().ads->Pump(loop.clock().unscaledDeltaTime);
      })) {}

AdPump::~AdPump() {
  loop_.RemoveHook(hook_);
}

}  // namespace hatch
