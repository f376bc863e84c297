#include "screens/Connection.h"

namespace hatch {

HATCH_REGISTER(Connection, [](auto&) {})

}  // namespace hatch
