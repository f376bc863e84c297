/*
 * Advances the clock and drives the scene, hooks, routines and delayed calls through one frame in
 * a fixed order, telling the probe as each stage begins. One static pointer names the current
 * loop, and SetCurrent moves Time's clock along with it. Services are released at the start of the
 * loop's destruction, while its clock, scheduler and routines still exist.
 */
#include "platform/time/FrameLoop.h"

#include <algorithm>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {
FrameLoop* current = nullptr;
// Absorbs rounding in the summed times, so a fixed step due exactly now isn't put off a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

const char* FrameStageName(FrameStage stage) {
  static constexpr const char* kNames[] = {
      "input",    "fixed steps",           "start",   "update",
      "routines", "delayed calls",         "tweens",  "late update",
      "render",   "end-of-frame routines", "destroy", "frame end"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(FrameStage::Count));
  const auto i = static_cast<std::size_t>(stage);
  // Count, which the probe gets once the frame is over, lies just past the table and takes the
  // fallback.
  return i < std::size(kNames) ? kNames[i] : "after the frame";
}

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

FrameLoop::~FrameLoop() {
  ReleaseServices();
  if (current == this) SetCurrent(nullptr);
}

FrameLoop& FrameLoop::Current() {
  if (!current) {
    Log::Error("No frame loop is running");
    std::abort();
  }
  return *current;
}

FrameLoop* FrameLoop::CurrentOrNull() {
  return current;
}
void FrameLoop::SetCurrent(FrameLoop* loop) {
  current = loop;
  // Without a loop, Time reads its own idle clock and so never points into a destroyed loop.
  Time::clock_ = loop ? &loop->clock_ : &Time::idle_;
}

int FrameLoop::AddHook(Phase phase, std::function<void()> hook) {
  const int id = nextHook_++;
  hooks_[static_cast<int>(phase)].push_back({id, std::move(hook)});
  return id;
}

void FrameLoop::RemoveHook(int id) {
  for (auto& list : hooks_)
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
               list.end());
}

void FrameLoop::RunHooks(Phase phase) {
  // Hooks run in the order they were added. The list is iterated in place, so a hook must not add
  // or remove hooks of its own phase.
  for (const Hook& h : hooks_[static_cast<int>(phase)]) h.run();
}

void FrameLoop::ReleaseServices() {
  // Loops until empty instead of over a fixed count: a service made by another's destructor is
  // appended and released too.
  while (!order_.empty()) {
    // Popped first: a service's destructor may look up the others, never itself.
    const std::size_t index = order_.back();
    order_.pop_back();
    services_[index].reset();
  }
}

void FrameLoop::RunFrame(float realDelta) {
  Clock& c = clock_;
  // Only game time is clamped: real time stays on the wall clock through a stall.
  c.unscaledDeltaTime = std::max(realDelta, 0.f);
  // The cap applies after scaling: 0.2 real seconds at scale 2 would be 0.4, and become a third of
  // a second by default.
  c.deltaTime = std::min(c.unscaledDeltaTime * c.timeScale, c.maximumDeltaTime);
  c.unscaledTime += c.unscaledDeltaTime;
  c.time += c.deltaTime;
  ++c.frameCount;

  Enter(FrameStage::Input);
  RunHooks(Phase::Input);
  Enter(FrameStage::Start);
  scene_.RunStarts();  // components made after last frame's Start pass
  Enter(FrameStage::FixedSteps);
  // Catches up in whole steps: from fixedTime 0 to time 0.05 with steps of 0.02, two run and 0.01
  // carries over. A short frame may run none.
  while (c.fixedTime + c.fixedDeltaTime <= c.time + kEpsilon) {
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    scene_.RunFixedUpdates();
    RunHooks(Phase::FixedStep);
    c.inFixedStep = false;
  }
  Enter(FrameStage::Start);
  // Catches components made during the fixed steps, before the update pass.
  scene_.RunStarts();
  Enter(FrameStage::Update);
  scene_.RunUpdates();
  Enter(FrameStage::Routines);
  routines_.ResumeWaiting(c);
  Enter(FrameStage::Calls);
  scheduler_.RunDue(c.time);
  Enter(FrameStage::Tweens);
  RunHooks(Phase::Tweens);
  Enter(FrameStage::LateUpdate);
  scene_.RunLateUpdates();
  Enter(FrameStage::Render);
  RunHooks(Phase::Render);
  Enter(FrameStage::EndOfFrame);
  routines_.ResumeEndOfFrame(c);
  Enter(FrameStage::Destroy);
  scene_.FlushDestroyed();
  Enter(FrameStage::FrameEnd);
  RunHooks(Phase::FrameEnd);
  Enter(FrameStage::Count);
}

}  // namespace hatch
