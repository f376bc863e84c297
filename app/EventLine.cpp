/*
 * Joins an event's fields with spaces; `{:g}` shortens the value, so 12.0 prints as 12.
 */
#include "app/EventLine.h"

#include <fmt/format.h>

namespace hatch {

std::string EventLine(const StoredEvent& event) {
  return fmt::format("event {} {} {} {:g} {}", event.sdk, event.kind, event.name, event.value,
                     event.params);
}

}  // namespace hatch
