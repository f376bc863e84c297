#pragma once
// The shipped scene with its world swapped for the small test ring of tests/world/ring: tile
// "grass" (four places: two for berries or chests, one for rocks, one for anything) and
// "plain" (one berry place, never turned), items "berry" (two foods), "sprout" (one food),
// "rock" (an obstacle), "chest" (a gold treasure). MakeRing instantiates the world and lets it lay
// itself out; fields changed in `tune` are in place before its first frame.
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
#include "platform/device/FileTextAssets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "tests/support/ShippedScene.h"
#include "world/Item.h"
#include "world/Tile.h"
#include "world/World.h"

namespace hatch::testing {

class RingFixture : public ShippedScene {
 protected:
  void SetUp() override {
    Device::Current().random->SetSeed(11);
    Tile::isPlaced = false;
    ShippedScene::SetUp();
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

  FileTextAssets files{"tests/world/ring"};  // tests run from the repository root
  TemplateLibrary library{files, rt.templates()};
};

}  // namespace hatch::testing
