/*
 * Registers the interactable flag; the pointer handlers are left to derived controls.
 */
#include "platform/ui/Selectable.h"

namespace hatch {

HATCH_REGISTER(Selectable, [](auto& f) { f("interactable", &Selectable::interactable); })

}  // namespace hatch
