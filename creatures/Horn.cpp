/*
 * Leaves the strike to the head it sits on, adding nothing when it has none, and on replacement
 * passes its place, local pose and head to the new horn.
 */
#include "creatures/Horn.h"

#include <algorithm>

#include "creatures/Head.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Horn, [](auto& f) { f("head", &Horn::head); })

void Horn::Attack(Sequence& sequence, Transform& target, float duration) {
  if (head) head->HornAttack(sequence, target, duration);
}

Organ* Horn::Replace(const Organ& templ) {
  const auto* hornTemplate = dynamic_cast<const Horn*>(&templ);
  if (!hornTemplate) return Organ::Replace(templ);
  auto* fresh = static_cast<Horn*>(TakeOrgan(*hornTemplate, transform().parent()));
  fresh->transform().SetLocalPosition(transform().localPosition());
  fresh->transform().SetLocalRotation(transform().localRotation());
  fresh->transform().SetLocalScale(transform().localScale());
  fresh->head = head;
  if (head) {
    auto place = std::find(head->horns.begin(), head->horns.end(), Ref<Horn>(this));
    // Overwriting the entry keeps the list order, which Head::Replace relies on to match horns to
    // places.
    if (place != head->horns.end()) *place = fresh;
  }
  ParkOrgan(*this);
  return fresh;
}

}  // namespace hatch
