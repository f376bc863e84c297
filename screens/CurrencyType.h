#pragma once
// The two currencies. Stored as a 32-bit integer: never renumber.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(CurrencyType, Money = 0, Gems = 1)

}  // namespace hatch
