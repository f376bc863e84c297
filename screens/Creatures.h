#pragma once
// `Creatures`: the creature collection: one slot per creature kind, unlocked with gems as the world
// index reaches each one's unlock world. The slots and the new-creature panel join it with the
// collection; with no slot next in line, ShowNext opens nothing.
#include "screens/Panel.h"

namespace hatch {

class Creatures : public Panel {
  HATCH_COMPONENT(Creatures, Panel)
};

}  // namespace hatch
