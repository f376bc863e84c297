/*
 * Keeps names in an array searched in index order, and the collision matrix as one 32-bit row per
 * layer. SetCollides writes both rows of a pair, so Collides needs to read just one.
 */
#include "platform/physics/LayerTable.h"

namespace hatch {
namespace {
bool InRange(int layer) {
  return layer >= 0 && layer < LayerTable::kCount;
}
}  // namespace

LayerTable::LayerTable() {
  names_[0] = "Default";
  collides_.fill(~std::uint32_t{0});
}

int LayerTable::Find(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this check "" would match the first unused
  // index.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

std::string_view LayerTable::Name(int layer) const {
  return InRange(layer) ? std::string_view(names_[layer]) : std::string_view();
}

void LayerTable::SetName(int layer, std::string name) {
  if (InRange(layer)) names_[layer] = std::move(name);
}

bool LayerTable::Collides(int a, int b) const {
  return !InRange(a) || !InRange(b) || ((collides_[a] >> b) & 1);
}

void LayerTable::SetCollides(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  const std::uint32_t bitA = std::uint32_t{1} << a, bitB = std::uint32_t{1} << b;
  // With a = 1, b = 3 and collide false, row 1 loses bit 3 and row 3 loses bit 1.
  collides_[a] = collide ? collides_[a] | bitB : collides_[a] & ~bitB;
  collides_[b] = collide ? collides_[b] | bitA : collides_[b] & ~bitA;
}

std::string LayerTable::UnknownLayer(std::string_view name) const {
  std::string text = "unknown layer '" + std::string(name) + "' (layers:";
  const char* separator = " ";
  for (const std::string& n : names_) {
    if (n.empty()) continue;
    text += separator + n;
    separator = ", ";
  }
  return text + ")";
}

}  // namespace hatch
