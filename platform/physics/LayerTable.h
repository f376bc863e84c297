#pragma once
// A scene's physics layers: up to 32 names by index, 0 being "Default" (the ground), and
// which pairs of layers collide. Every pair collides until told otherwise. The world holds
// one; PhysicsSettings fills it from authored data.
//
//   LayerTable table;                       // just "Default"
//   table.SetName(1, "Food");
//   table.SetCollides(1, 1, false);         // food passes through food
//   table.Collides(0, 1);                   // true
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hatch {

class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();

  // -1 for a name that is not in the table (and for "").
  int Find(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  std::string_view Name(int layer) const;
  void SetName(int layer, std::string name);

  // Out-of-range layers collide with everything.
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);
  bool SameCollisions(const LayerTable& other) const { return collides_ == other.collides_; }

  // "unknown layer 'Foo' (layers: Default, Player, Food)": the error for a name not found.
  std::string UnknownLayer(std::string_view name) const;

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> collides_;  // bit b of row a: a and b collide
};

}  // namespace hatch
