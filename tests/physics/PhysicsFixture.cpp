/*
 * Registers the fixture's two components, with velocity as Driver's one listed field.
 */
#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {

HATCH_REGISTER(Listener, [](auto&) {})
HATCH_REGISTER(Driver, [](auto& f) { f("velocity", &Driver::velocity); })

}  // namespace hatch::testing
