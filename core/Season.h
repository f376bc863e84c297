#pragma once
// `Season`: dresses the game for a time of year. From `firstDay` to `lastDay` of December
// (local date, from the device clock) it puts `winterTemplates` in place of the Game's
// first world templates, index by index (the Field worlds), so the same world index and
// the same save play the snowy look. Outside the window it changes nothing.
//
// It lives on the scene beside Game and acts in Awake, which every scene component runs
// before any Start: Game::Start builds the world from templates already swapped.
//
//   {"name": "Season", "components": [{"type": "Season", "fields": {
//      "winterTemplates": ["@world/worlds/winter_00", "@world/worlds/winter_01"],
//      "firstDay": 20, "lastDay": 31}}]}
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class World;

class Season : public Component {
  HATCH_COMPONENT(Season, Component)

 public:
  std::vector<Ref<World>> winterTemplates;  // replace Game::worldTemplates[0..n)
  int firstDay = 20;                        // of December, inclusive
  int lastDay = 31;                         // of December, inclusive

  // Whether the device's local date falls in the winter window.
  bool IsWinter() const;

  void Awake() override;
};

}  // namespace hatch
