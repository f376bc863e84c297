#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hatch {

int RunHeadless(Runtime& runtime, int frames) {
  // Nothing feeds events here, but what the game itself writes (the world view's finger)
  // must age from frame to frame as it does under the desktop host.
  InputState& input = runtime.loop().Get<InputState>();
  for (int i = 0; i < frames; ++i) {
    input.BeginFrame();
    runtime.Step();
  }
  const auto objects = runtime.scene().FindObjectsOfType<Transform>(true);
  fmt::print("headless: {} frames, {:.2f} s of game time, {} objects in the scene\n",
             Time::frameCount(), Time::time(), objects.size());
  return 0;
}

}  // namespace hatch
