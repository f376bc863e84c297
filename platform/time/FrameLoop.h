#pragma once
// One frame, in order: input → fixed steps (FixedUpdate, then the physics step) → Start →
// Update → routines waiting on time or frames → delayed calls → tweens → LateUpdate →
// render → end-of-frame routines → deferred destruction → frame end (the store commits).
// Engine systems hook into the phases; services live as long as the loop.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/Scheduler.h"

namespace hatch {

class Scene;

enum class Phase { Input, FixedStep, Tweens, Render, FrameEnd, Count };

// The steps of one frame, in order, as a probe sees them begin.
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

  // The loop's single instance of S, made on first use as S(FrameLoop&).
  template <class S>
  S& Get() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto service = std::make_unique<S>(*this);
    S& s = *service;
    services_.emplace(typeid(S), std::move(service));
    order_.push_back(typeid(S));
    return s;
  }
  template <class S>
  S* Find() {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  // Destroys the services, newest first (before the scene they may point into).
  void ReleaseServices();

  Scene& scene() { return scene_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }

 private:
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
  std::unordered_map<std::type_index, std::unique_ptr<LoopService>> services_;
  std::vector<std::type_index> order_;
};

}  // namespace hatch
