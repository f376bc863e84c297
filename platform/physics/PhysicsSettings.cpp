/*
 * Builds a LayerTable from the authored names and ignored pairs and hands it to the current world,
 * on enable and on each Apply. The table starts fresh every time, so entries removed from the
 * fields do not linger in it. Names go in before pairs, because pairs are resolved by name.
 */
#include "platform/physics/PhysicsSettings.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace hatch {

HATCH_REGISTER(PhysicsSettings, [](auto& f) {
  f("layers", &PhysicsSettings::layers);
  f("ignore", &PhysicsSettings::ignore);
})

namespace {

LayerTable BuildTable(const PhysicsSettings& s) {
  auto error = [&](const std::string& field, const std::string& message) {
    Log::Error(fmt::format("PhysicsSettings on {}: {}: {}", s.gameObject().name, field, message));
  };
  LayerTable table;
  if (s.layers.size() > LayerTable::kCount)
    error("layers", fmt::format("{} layers listed; there is room for {}", s.layers.size(),
                                LayerTable::kCount));
  if (!s.layers.empty() && s.layers[0] != "Default")
    error("layers[0]", fmt::format("\"{}\": layer 0 is \"Default\", the ground's layer; list it "
                                   "first",
                                   s.layers[0]));
  // Index 0 keeps the "Default" set by the table's constructor, whatever the field says.
  for (std::size_t i = 1; i < s.layers.size() && i < LayerTable::kCount; ++i) {
    const std::string& name = s.layers[i];
    const int layer = static_cast<int>(i);
    // Find returns the lowest match, so a repeated name could not be reached at its second index.
    // That index stays unnamed and later ones do not shift: in Default, Food, Food, Enemy, Enemy
    // is still 3.
    if (const int twin = table.Find(name); twin >= 0)
      error(fmt::format("layers[{}]", i),
            fmt::format("\"{}\" is already layer {}; give each layer its own name", name, twin));
    else
      table.SetName(layer, name);  // "" leaves the index unused
  }
  for (std::size_t i = 0; i < s.ignore.size(); ++i) {
    const std::string field = fmt::format("ignore[{}]", i);
    const std::vector<std::string>& pair = s.ignore[i];
    if (pair.size() != 2) {
      error(field, fmt::format("expected a pair of layer names like [\"Food\", \"Food\"], got "
                               "{} name(s)",
                               pair.size()));
      continue;
    }
    const int a = table.Find(pair[0]), b = table.Find(pair[1]);
    // Each unknown name gets its own error, and one is enough to leave the pair colliding.
    for (const std::string& name : pair)
      if (table.Find(name) < 0) error(field, table.UnknownLayer(name));
    if (a >= 0 && b >= 0) table.SetCollides(a, b, false);
  }
  return table;
}

}  // namespace

void PhysicsSettings::Apply() {
  // Built even when there is no world, so mistakes in the fields are still logged.
  const LayerTable table = BuildTable(*this);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayers(table);
}

void PhysicsSettings::OnEnable() {
  Apply();
}

}  // namespace hatch
