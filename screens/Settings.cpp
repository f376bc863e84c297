#include "screens/Settings.h"

namespace hatch {

HATCH_REGISTER(Settings, [](auto&) {})

}  // namespace hatch
