#pragma once
#include "platform/scene/Scene.h"

namespace hatch {

// Makes `scene` current for as long as it lives, for calls that work on the current scene.
class SceneScope {
 public:
  explicit SceneScope(Scene& scene) : previous_(Scene::CurrentOrNull()) {
    Scene::SetCurrent(&scene);
  }
  ~SceneScope() { Scene::SetCurrent(previous_); }
  SceneScope(const SceneScope&) = delete;
  SceneScope& operator=(const SceneScope&) = delete;

 private:
  Scene* previous_;
};

}  // namespace hatch
