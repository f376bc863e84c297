/*
 * Sends a component's report to the innermost living AuthoredProblems, or to the log when there is
 * none. Each collector remembers the one it displaced and puts it back when destroyed, so
 * collectors must end in the reverse order of their creation, as nested locals do.
 */
#include "platform/assets/AuthoredProblem.h"

#include "platform/assets/ObjectPath.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hatch {
namespace {
AuthoredProblems* current = nullptr;
}  // namespace

AuthoredProblems::AuthoredProblems() : previous_(current) {
  current = this;
}

AuthoredProblems::~AuthoredProblems() {
  current = previous_;
}

void ReportAuthored(const Component& component, std::string_view field, std::string_view message,
                    std::source_location loc) {
  const std::string& type = component.GetType().name;
  if (current) {
    current->entries_.push_back({ObjectPath(component.gameObject()),
                                 type + "." + std::string(field), std::string(message)});
    return;
  }
  Log::Error(component.gameObject().name + ": " + type + ": " + std::string(field) + ": " +
                 std::string(message),
             loc);
}

}  // namespace hatch
