#pragma once
#include <string>

#include "platform/scene/GameObject.h"

namespace hatch {

// "Newt/Head/Jaw": the names from `object`'s root (or from below `base`) down to it.
std::string ObjectPath(const GameObject& object, const GameObject* base = nullptr);

}  // namespace hatch
