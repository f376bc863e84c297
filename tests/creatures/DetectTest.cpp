/*
 * Feeds trigger events to a character's sensor by hand and checks which creatures and entities it
 * lists, then checks how an attack on an entity plays out. The first test keeps one sensor through
 * a single sequence, so the later counts depend on the earlier steps. The second calls TryAttack
 * directly and needs no sensor events.
 */
#include <gtest/gtest.h>

#include "creatures/Chest.h"
#include "creatures/Detect.h"
#include "hud/Progress.h"
#include "platform/physics/SphereCollider.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Entity.h"

namespace hatch::testing {
namespace {

using DetectTest = CreatureFixture;

TEST_F(DetectTest, ListsEntitiesAndOtherTeamsOnceUntilTheyLeaveDieOrAreCleared) {
  Character* owner = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 5);
  Detect& detect = *owner->creature->head->detect;
  ASSERT_EQ(detect.owner.get(), owner);
  Character* enemy = Spawn("croc", Team::Enemy, Vec3(200.f, 0.f, 0.f), 1);
  Character* friendly = Spawn("frog", Team::Player, Vec3(300.f, 0.f, 0.f), 1);
  // A body's solid colliders are its chests' spheres.
  auto bodyOf = [](Character* c) -> Collider& { return *c->creature->chests.front()->sphere; };
  Collider& enemyBody = bodyOf(enemy);
  // A second collider of the same enemy, so one character can enter the sensor twice.
  Collider& enemySensor = *enemy->creature->head->detect->GetComponent<Collider>();

  GameObject* stone = GameObject::Create("Stone");
  Collider& stoneCollider = *stone->AddComponent<SphereCollider>();
  auto* entity = stone->AddComponent<Entity>();
  int entered = 0, exited = 0;
  // Counts just the events that name the owner, the character whose sensor is driven here.
  entity->onEnter.AddListener([&](Character* who) { entered += who == owner; }, nullptr);
  entity->onExit.AddListener([&](Character* who) { exited += who == owner; }, nullptr);

  detect.OnTriggerEnter(stoneCollider);
  detect.OnTriggerEnter(stoneCollider);
  EXPECT_EQ(detect.entities.size(), 1u) << "entering twice is listed once";
  EXPECT_EQ(entered, 1);
  detect.OnTriggerEnter(bodyOf(friendly));
  detect.OnTriggerEnter(bodyOf(owner));
  EXPECT_TRUE(detect.creatures.empty()) << "neither its own team nor itself";

  detect.OnTriggerEnter(enemyBody);
  detect.OnTriggerEnter(enemySensor);
  ASSERT_EQ(detect.creatures.size(), 1u);
  detect.OnTriggerExit(enemySensor);
  EXPECT_EQ(detect.creatures.size(), 1u) << "listed until the collider it entered with leaves";
  detect.OnTriggerExit(enemyBody);
  EXPECT_TRUE(detect.creatures.empty());

  detect.OnTriggerEnter(enemyBody);
  detect.Clear();
  EXPECT_TRUE(detect.creatures.empty() && detect.entities.empty() && detect.colliders.empty());
  // The same body enters again with no exit in between, so Clear has to forget the collider as
  // well as the creature.
  detect.OnTriggerEnter(enemyBody);
  detect.OnTriggerEnter(stoneCollider);
  EXPECT_EQ(detect.creatures.size(), 1u) << "listed again after a clear";
  EXPECT_EQ(detect.entities.size(), 1u);

  // No exit event is sent, so the death itself must take the enemy off the list.
  enemy->Kill();
  EXPECT_TRUE(detect.creatures.empty()) << "a dead character leaves at once";
  entity->Kill(owner);
  EXPECT_TRUE(detect.entities.empty());
  detect.OnTriggerEnter(stoneCollider);
  detect.OnTriggerExit(stoneCollider);
  EXPECT_TRUE(detect.entities.empty());
  // The stone was cleared, killed, then entered and left again, yet the owner's exit was reported
  // once in total.
  EXPECT_EQ(exited, 1);
}

TEST_F(DetectTest, AnEntityThatTakesNoDamageIsFinishedAtOnceWithoutAnAttack) {
  Character* owner = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 5);
  GameObject* bush = GameObject::Create("Bush");
  auto* entity = bush->AddComponent<Entity>();
  entity->health = GameObject::Create("Bar", &bush->transform())->AddComponent<Progress>();
  entity->healthMax = 3;
  entity->Awake();
  int kills = 0;
  entity->onKill.AddListener([&](Entity*) { ++kills; }, nullptr);
  entity->noTakeDamage = true;
  // The kill fires inside this call, so nothing is left to attack and isAttacking stays false.
  EXPECT_TRUE(owner->TryAttack(*entity));
  EXPECT_FALSE(owner->isAttacking);
  EXPECT_EQ(kills, 1);
  entity->noTakeDamage = false;
  owner->damage = 2;
  ASSERT_TRUE(owner->TryAttack(*entity));
  EXPECT_TRUE(owner->isAttacking);
  // Long enough for the bite to land: 3 health less 2 damage leaves 1.
  Frames(60);
  EXPECT_EQ(entity->health->value(), 1) << "one hit of the attacker's damage";
}

}  // namespace
}  // namespace hatch::testing
