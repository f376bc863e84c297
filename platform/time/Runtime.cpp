#include "platform/time/Runtime.h"

#include <cmath>

namespace hatch {

Runtime::Runtime()
    : previousScene_(Scene::CurrentOrNull()), previousLoop_(FrameLoop::CurrentOrNull()) {
  Scene::SetCurrent(&scene_);
  FrameLoop::SetCurrent(&loop_);
}

Runtime::~Runtime() {
  // Objects go while the loop and its services can still hear their OnDisable/OnDestroy.
  scene_.Clear();
  templates_.Clear();
  loop_.ReleaseServices();
  Scene::SetCurrent(previousScene_);
  FrameLoop::SetCurrent(previousLoop_);
}

void Runtime::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Runtime::Advance(float seconds) {
  StepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

}  // namespace hatch
