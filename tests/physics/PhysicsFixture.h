#pragma once
// A running world with helpers to build colliders and bodies, and a listener component
// that writes what it hears into a journal: "<label> enter <other object>".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/OwnerScope.h"
#include "platform/time/Runtime.h"

namespace hatch::testing {

class Listener : public Component {
  HATCH_COMPONENT(Listener, Component)
 public:
  std::vector<std::string>* journal = nullptr;
  std::vector<Collision> hits;
  int foreignOwners = 0;  // callbacks that ran with another object as the default owner
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    hits.push_back(c);
    Note("hit", *c.collider);
  }

 private:
  void Note(const char* what, Collider& other) {
    if (OwnerScope::Current() != this) ++foreignOwners;
    journal->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
  }
};

// Sets a body's velocity at every fixed step, as the game's movement does.
class Driver : public Component {
  HATCH_COMPONENT(Driver, Component)
 public:
  Vec3 velocity{0.f};
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  PhysicsTest() {
    rt.loop().AddHook(Phase::FixedStep, [this] { ++fixedSteps; });
  }

  // Runs frames until `steps` more fixed steps have run.
  void Fixed(int steps) {
    const int target = fixedSteps + steps;
    while (fixedSteps < target) rt.Step();
  }

  GameObject* Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    return go;
  }
  Listener* Listen(GameObject* go) {
    auto* l = go->AddComponent<Listener>();
    l->journal = &journal;
    return l;
  }
  SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
  }
  BoxCollider* Box(GameObject* go, const Vec3& size, bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
  }
  Rigidbody* Body(GameObject* go, bool kinematic, bool gravity = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
  }
  // The scene's layers, as a PhysicsSettings object authors them.
  PhysicsSettings* AuthorLayers(std::vector<std::string> layers,
                                std::vector<std::vector<std::string>> ignore = {}) {
    auto* settings = GameObject::Create("Physics")->AddComponent<PhysicsSettings>();
    settings->layers = std::move(layers);
    settings->ignore = std::move(ignore);
    settings->Apply();
    return settings;
  }
  // The entries that start with `label`, taken out of the journal.
  Lines Take(const std::string& label = "") {
    Lines taken, kept;
    for (auto& line : journal) (line.rfind(label, 0) == 0 ? taken : kept).push_back(line);
    journal = kept;
    return taken;
  }

  Lines journal;  // outlives the runtime, whose teardown still sends exits
  Runtime rt;
  int fixedSteps = 0;
};

}  // namespace hatch::testing
