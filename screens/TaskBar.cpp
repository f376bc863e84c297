#include "screens/TaskBar.h"

#include <algorithm>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/scene/GameObject.h"

namespace hatch {

HATCH_REGISTER(TaskBar, [](auto& f) { f("type", &TaskBar::type)("values", &TaskBar::values); })

int TaskBar::value() const {
  return Data::Get(keys::TaskValue(gameObject().name), 0);
}

void TaskBar::SetValue(int v) {
  const int last = values.empty() ? 0 : values.back();
  Data::Set(keys::TaskValue(gameObject().name), std::max(value(), std::min(v, last)));
}

}  // namespace hatch
