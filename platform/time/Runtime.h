#pragma once
// The running game: a scene, a template store and the frame loop, made current for the
// code that reaches them through Scene::Current() and FrameLoop::Current(). Headless hosts
// and tests step it by exactly 1/60 s; the desktop host by the real frame time.
#include "platform/scene/Scene.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

class Runtime {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene() { return scene_; }
  // Holds loaded templates; never plays.
  Scene& templates() { return templates_; }
  FrameLoop& loop() { return loop_; }

  void Step(float realDelta = kFrame) { loop_.RunFrame(realDelta); }
  void StepFrames(int frames);
  // Runs whole frames of 1/60 s until `seconds` of real time have passed.
  void Advance(float seconds);

 private:
  Scene templates_{false};
  Scene scene_;
  FrameLoop loop_{scene_};
  Scene* previousScene_;
  FrameLoop* previousLoop_;
};

}  // namespace hatch
