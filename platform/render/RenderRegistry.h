#pragma once
// The enabled render components of a running loop, so the renderer never searches the
// scene per frame. Components join in OnEnable and leave in OnDisable; lists keep the
// order in which they joined ("the first camera" is the oldest enabled one).
#include <algorithm>
#include <vector>

#include "platform/time/FrameLoop.h"

namespace hatch {

class Camera;
class Light;
class ParticleSystem;
class TrailRenderer;
class WorldText;
class SpriteRenderer;

template <class T>
class RenderList {
 public:
  // Room for a busy scene's worth from the start, so one more joining in play finds it.
  RenderList() { items_.reserve(256); }
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

class RenderRegistry : public LoopService {
 public:
  explicit RenderRegistry(FrameLoop&) {}
  // The registry of the current loop, or null when no loop runs.
  static RenderRegistry* Current();

  RenderList<Camera> cameras;
  RenderList<Light> lights;
  RenderList<ParticleSystem> particleSystems;
  RenderList<TrailRenderer> trails;
  RenderList<WorldText> texts;
  RenderList<SpriteRenderer> sprites;
};

// Joins the registry's list in OnEnable, leaves it in OnDisable.
template <class T>
void JoinRenderList(RenderList<T> RenderRegistry::*list, T* item) {
  if (RenderRegistry* registry = RenderRegistry::Current()) (registry->*list).Add(item);
}
template <class T>
void LeaveRenderList(RenderList<T> RenderRegistry::*list, T* item) {
  if (RenderRegistry* registry = RenderRegistry::Current()) (registry->*list).Remove(item);
}

}  // namespace hatch
