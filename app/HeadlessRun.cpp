#include "app/HeadlessRun.h"

#include <fmt/format.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hatch {

int RunHeadless(Runtime& runtime, int frames) {
  runtime.StepFrames(frames);
  const auto objects = runtime.scene().FindObjectsOfType<Transform>(true);
  fmt::print("headless: {} frames, {:.2f} s of game time, {} objects in the scene\n",
             Time::frameCount(), Time::time(), objects.size());
  return 0;
}

}  // namespace hatch
