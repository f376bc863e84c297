#include "screens/BoostButton.h"

namespace hatch {

HATCH_REGISTER(BoostButton, [](auto& f) { f("cost", &BoostButton::cost); })

}  // namespace hatch
