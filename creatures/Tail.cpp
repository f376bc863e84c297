/*
 * Swaps a tail for one of another template, handing over its parent, local placement, connection
 * and role in the creature.
 */
#include "creatures/Tail.h"

#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Tail, [](auto&) {})

Organ* Tail::Replace(const Organ& templ) {
  const auto* tailTemplate = dynamic_cast<const Tail*>(&templ);
  if (!tailTemplate) return Organ::Replace(templ);
  auto* fresh = static_cast<Tail*>(TakeOrgan(*tailTemplate, transform().parent()));
  fresh->transform().SetLocalPosition(transform().localPosition());
  fresh->transform().SetLocalScale(transform().localScale());
  // Passes on the stored offsets instead of measuring new ones from the fresh tail's pose.
  if (connect) fresh->Connect(*connect, positionDelta, forwardDelta);
  if (character && character->creature) character->creature->tail = fresh;
  // Comes last because it may destroy this tail, whose fields are read above.
  ParkOrgan(*this);
  return fresh;
}

}  // namespace hatch
