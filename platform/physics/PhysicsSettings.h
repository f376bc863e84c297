#pragma once
// The scene's physics layers and the pairs of them that pass through each other, authored
// on one scene object and given to the world when it is enabled:
//
//   {"type": "PhysicsSettings", "fields": {
//      "layers": ["Default", "Player", "Enemy", "Food"],   // by index; 0 is "Default"
//      "ignore": [["Food", "Food"], ["Player", "Enemy"]]}}  // these pairs never meet
//
// Objects on ignored pairs neither collide nor touch each other's triggers. Errors in the
// fields are logged with the fix and the rest is applied. Call Apply() after changing the
// fields at run time.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class PhysicsSettings : public Component {
  HATCH_COMPONENT(PhysicsSettings, Component)

 public:
  std::vector<std::string> layers{"Default"};
  std::vector<std::vector<std::string>> ignore;

  // Gives the table these fields describe to the current loop's world.
  void Apply();

  void OnEnable() override;
};

}  // namespace hatch
