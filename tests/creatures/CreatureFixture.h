#pragma once
// The shipped scene (ShippedScene), its Game's World made fully grown at level 40, and
// characters made the way the game makes them: the character template, Initialize with a
// creature kind, a level. They spawn far from the playground, where there is no ground.
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch::testing {

class CreatureFixture : public ShippedScene {
 protected:
  void SetUp() override {
    Device::Current().random->SetSeed(7);
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::active(), nullptr);
    world = Game::active()->world.get();
    ASSERT_NE(world, nullptr);
    world->enemyLevels = {5, 10, 20};
  }

  static const Creature& Kind(const std::string& kind) {
    return *Templates::Get("creatures/" + kind)->GetComponent<Creature>();
  }
  Character* Spawn(const std::string& kind, Team team, Vec3 at, int level) {
    const auto* templ = Templates::Get("creatures/character")->GetComponent<Character>();
    Character* c = Instantiate(*templ);
    c->transform().SetPosition(at);
    c->type = team;
    c->Initialize(Kind(kind));
    c->level->Set(level);
    return c;
  }
  World* world = nullptr;
};

// The eight authored kinds.
inline const char* const kKinds[] = {"newt", "scorpling", "beetle", "frog",
                                     "croc", "dino",      "dragon", "golden"};

}  // namespace hatch::testing
