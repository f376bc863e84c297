/*
 * Builds the path by walking up the parents and putting each name in front, stopping at `base`,
 * which stays out.
 */
#include "platform/assets/ObjectPath.h"

#include "platform/scene/Transform.h"

namespace hatch {

std::string ObjectPath(const GameObject& object, const GameObject* base) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t && &t->gameObject() != base;
       t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace hatch
