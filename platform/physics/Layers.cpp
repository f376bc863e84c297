/*
 * Answers layer questions from the current world's table, or from a shared default one when there
 * is no world, so callers need no check of their own.
 */
#include "platform/physics/Layers.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace hatch {

const LayerTable& Layers::Table() {
  static const LayerTable kDefault;
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->layers() : kDefault;
}

int Layers::NameToLayer(std::string_view name) {
  return Table().Find(name);
}

std::string_view Layers::LayerToName(int layer) {
  return Table().Name(layer);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  const LayerTable& table = Table();
  // Layers 0 and 3 give 1 | 8 = 9; layer 31 takes the sign bit.
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = table.Find(name);
    if (layer < 0)
      Log::Error(table.UnknownLayer(name));
    else
      mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

}  // namespace hatch
