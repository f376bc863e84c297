#pragma once
// The shipped scene with its world swapped for a small test ring: tile "grass" (four places:
// two for berries or chests, one for rocks, one for anything) and "plain" (one berry place,
// never turned), items "berry" (two foods), "sprout" (one food), "rock" (an obstacle), "chest"
// (a gold treasure). MakeRing instantiates the world and lets it lay itself out; fields
// changed in `tune` are in place before its first frame.
//
//   World& w = MakeRing({5, 5});
//   player().transform().SetPosition({12.f, 0.f, 0.f});
//   rt.Advance(0.3f);   // one recycling pass
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Game.h"
#include "creatures/Player.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/Device.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "tests/support/ShippedScene.h"
#include "world/Item.h"
#include "world/Tile.h"
#include "world/World.h"

namespace hatch::testing {

inline const char* const kRingItem = R"({"name": "%NAME%", "components": [
    {"type": "Item", "fields": {"type": "%TYPE%", "coll": "#:BoxCollider", "model": "#Model",
      "healthMax": 3, "obstacleIndex": %INDEX%,
      "models": ["#Model:MeshRenderer"], "foods": [%FOODS%]}},
    {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}],
  "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
               {"name": "F0", "components": [{"type": "Food"}]},
               {"name": "F1", "components": [{"type": "Food"}]}]})";

class RingFixture : public ShippedScene {
 protected:
  void SetUp() override {
    Device::Current().random->SetSeed(11);
    Tile::isPlaced = false;
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    WriteItem("berry", "Food", R"("#F0:Food", "#F1:Food")");
    WriteItem("sprout", "Food", R"("#F0:Food")");
    WriteItem("rock", "Obstacle", "", 2);
    WriteItem("chest", "Treasure", "");
    files.Set("grass.json", R"({"name": "Grass", "components": [{"type": "Tile", "fields": {
        "bioms": ["#Field", "#Desert"],
        "places": ["#P0:Place", "#P1:Place", "#P2:Place", "#P3:Place"]}}],
      "children": [{"name": "Field"}, {"name": "Desert"},
        {"name": "P0", "position": [-2.5, 0, -2.5],
         "components": [{"type": "Place", "fields": {"types": ["Food", "Treasure"], "chance": 1}}]},
        {"name": "P1", "position": [2.5, 0, -2.5],
         "components": [{"type": "Place", "fields": {"types": ["Food", "Treasure"], "chance": 1}}]},
        {"name": "P2", "position": [2.5, 0, 2.5],
         "components": [{"type": "Place", "fields": {"types": ["Obstacle"], "chance": 1}}]},
        {"name": "P3", "position": [-2.5, 0, 2.5],
         "components": [{"type": "Place", "fields": {
           "types": ["Food", "Obstacle", "Treasure"], "chance": 1}}]}]})");
    files.Set("plain.json", R"({"name": "Plain", "components": [{"type": "Tile", "fields": {
        "doRotate": false, "places": ["#P0:Place"]}}],
      "children": [{"name": "P0", "position": [1, 0, 2], "components": [
        {"type": "Place", "fields": {"types": ["Food"], "chance": 1, "shift": 0}}]}]})");
    files.Set("ring.json", R"({"name": "Ring", "components": [{"type": "World", "fields": {
        "biom": "Desert", "tileCount": [5, 5], "centerTemplate": "@grass",
        "tileTemplates": ["@grass"], "items": ["@berry", "@sprout", "@rock", "@chest"]}}]})");
  }

  void WriteItem(const std::string& name, const std::string& type, const std::string& foods,
                 int obstacleIndex = 0) {
    std::string text = kRingItem;
    auto put = [&text](const std::string& key, const std::string& value) {
      text.replace(text.find(key), key.size(), value);
    };
    put("%NAME%", name);
    put("%TYPE%", type);
    put("%INDEX%", std::to_string(obstacleIndex));
    put("%FOODS%", foods);
    files.Set(name + ".json", text);
  }
  template <class T>
  const T& Template(const std::string& name) {
    GameObject* root = library.Load(name).root;
    EXPECT_NE(root, nullptr) << name << ": " << library.Load(name).problem;
    return *root->GetComponent<T>();
  }

  // The game's world replaced by a fresh ring, laid out after one frame.
  World& MakeRing(IVec2 tileCount, const std::function<void(World&)>& tune = {}) {
    Game& game = *Game::active();
    if (game.world) Destroy(&game.world->gameObject());
    World* w = Instantiate(Template<World>("ring"));
    w->tileCount = tileCount;
    if (tune) tune(*w);
    game.world = w;
    Frame();
    return *w;
  }
  hatch::Player& player() { return *Game::active()->player; }
  static int ItemsOn(const World& w) {
    int n = 0;
    for (const Ref<Tile>& tile : w.tiles) n += static_cast<int>(tile->items.size());
    return n;
  }

  MemoryTextAssets files;
  TemplateLibrary library{files, rt.templates()};
};

}  // namespace hatch::testing
