#pragma once
// One frame, in order: input → fixed steps (FixedUpdate, then the physics step) → Start →
// Update → routines waiting on time or frames → delayed calls → tweens → LateUpdate →
// render → end-of-frame routines → deferred destruction → frame end (the store commits).
// Engine systems hook into the phases; services live as long as the loop.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/Scheduler.h"

namespace hatch {

class Scene;

enum class Phase { Input, FixedStep, Tweens, Render, FrameEnd, Count };

// The steps of a frame, as a probe sees them begin: Start runs before and after the fixed
// steps, so components made between frames start before their first FixedUpdate.
enum class FrameStage {
  Input,
  FixedSteps,
  Start,
  Update,
  Routines,
  Calls,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame,
  Destroy,
  FrameEnd,
  Count
};
const char* FrameStageName(FrameStage stage);

// Base of engine services owned by the loop (tween engine, physics world, input state...).
class LoopService {
 public:
  virtual ~LoopService() = default;
};

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  static FrameLoop& Current();
  static FrameLoop* CurrentOrNull();
  static void SetCurrent(FrameLoop* loop);

  // Runs one frame that took `realDelta` seconds of real time.
  void RunFrame(float realDelta);

  int AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(int id);

  // Told as each stage of a frame begins, and with Count once the frame is over: for
  // profilers and allocation benches. One probe at a time; null removes it.
  using StageProbe = void (*)(FrameStage stage, void* context);
  void SetStageProbe(StageProbe probe, void* context = nullptr) {
    probe_ = probe;
    probeContext_ = context;
  }

  // The loop's single instance of S, made on first use as S(FrameLoop&). A lookup is an
  // index into the loop's slots: each service type gets its index once per program.
  template <class S>
  S& Get() {
    const std::size_t i = ServiceIndex<S>();
    if (i < services_.size() && services_[i]) return static_cast<S&>(*services_[i]);
    return Make<S>(i);
  }
  template <class S>
  S* Find() {
    const std::size_t i = ServiceIndex<S>();
    return i < services_.size() ? static_cast<S*>(services_[i].get()) : nullptr;
  }
  // Destroys the services, newest first (before the scene they may point into).
  void ReleaseServices();

  Scene& scene() { return scene_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }

 private:
  template <class S>
  static std::size_t ServiceIndex() {
    static const std::size_t index = nextServiceIndex_++;
    return index;
  }
  template <class S>
  S& Make(std::size_t index) {
    auto service = std::make_unique<S>(*this);
    S& s = *service;
    if (services_.size() <= index) services_.resize(index + 1);
    services_[index] = std::move(service);
    order_.push_back(index);
    return s;
  }
  void RunHooks(Phase phase);
  void Enter(FrameStage stage) {
    if (probe_) probe_(stage, probeContext_);
  }

  Scene& scene_;
  Clock clock_;
  Scheduler scheduler_;
  RoutineRunner routines_{clock_};
  struct Hook {
    int id;
    std::function<void()> run;
  };
  std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
  int nextHook_ = 1;
  StageProbe probe_ = nullptr;
  void* probeContext_ = nullptr;
  static inline std::size_t nextServiceIndex_ = 0;
  std::vector<std::unique_ptr<LoopService>> services_;  // by ServiceIndex; null where unmade
  std::vector<std::size_t> order_;                      // indices in the order they were made
};

}  // namespace hatch
