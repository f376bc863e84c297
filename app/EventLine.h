#pragma once
// One report of the analytics, attribution or social SDK as `--log-events` prints it: the
// SDK, the kind, the name as sent, the value and the params, on one line.
//
//   std::cout << EventLine(event) << '\n';
//   // event analytics design Start:FirstTry:World000 12 {}
#include <string>

#include "platform/store/SqliteStore.h"

namespace hatch {

std::string EventLine(const StoredEvent& event);

}  // namespace hatch
