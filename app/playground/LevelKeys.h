#pragma once
#include "hud/Level.h"
#include "platform/time/Behaviour.h"

namespace hatch {

// Keys "+" (or "=", the same key without shift) and "-" add and remove a level.
class LevelKeys : public Behaviour {
  HATCH_COMPONENT(LevelKeys, Behaviour)

 public:
  Ref<Level> level;

  void Update() override;
};

}  // namespace hatch
