/*
 * Looks the registry up through the frame loop on each call, caching nothing.
 */
#include "platform/render/RenderRegistry.h"

namespace hatch {

RenderRegistry* RenderRegistry::Current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<RenderRegistry>() : nullptr;
}

}  // namespace hatch
