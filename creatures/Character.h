#pragma once
// `Character`: the root component of every living creature, player and enemy alike. It owns
// the rigid body, the level badge and the body (`Creature`), and does what both sides
// share: steering and turning, the attack scan every 0.1 s, the lunge-and-bite, eating food
// and other characters, growth from the level, and death. A character may only attack one
// whose level is not above its own; eating adds the eaten one's whole level.
//
//   character->Initialize(creatureTemplate);  // builds the body, frozen
//   character->Toggle(true);                  // playing: moves, turns, scans for prey
//   character->direction = Vec3(1, 0, 0);     // written every frame by the controller
//
// Sections of Character.cpp: lifecycle · movement and turning · growth · attacks ·
// boss-fight motions · eating · death.
#include "creatures/Team.h"
#include "hud/Level.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Event.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Callback.h"
#include "platform/tween/Sequence.h"

namespace hatch {

class Creature;
class Entity;
class Food;
class Organ;

class Character : public Behaviour {
  HATCH_COMPONENT(Character, Behaviour)

 public:
  int startLevel = 1;
  int damage = 1;
  int food = 1;
  Ref<Level> level;
  Team type = Team::Enemy;
  Ref<Rigidbody> body;
  Ref<Creature> creature;
  bool canEvolve = false;
  float progress = -1.f;
  float progressStep = 0.1f;
  float speedFactor = 1.f;
  float slowFactor = 1.f;
  Event<Character*> onKill;
  Vec3 direction{0.f};
  bool isAttacking = false;
  bool alive = true;
  bool isPlayer() const { return type == Team::Player; }
  float directionAngle() const { return directionAngle_; }
  Ref<Transform> pivot;
  Vec3 angles{0.f};
  float targetAngle = 0.f;
  float angleVelocity = 0.f;
  Sequence animating;

  float moveSpeed() const;
  float attackTime() const;

  virtual void Initialize(const Creature& creatureTemplate);
  virtual void SetProgress(float value);
  virtual void Toggle(bool active);
  void Update() override;
  void FixedUpdate() override;
  virtual void Rotate();
  virtual void OnEvolve() {}
  virtual void Eat(Food& piece);
  virtual void CheckAttack();
  virtual bool TryAttack(Character& other);
  virtual bool TryAttack(Entity& entity);
  virtual void Eat(Character& other);
  virtual void Kill();
  virtual void Destroy();

  void OnLevelChange(int delta);
  void Attack(Transform& target, Organ& organ, float delta, Callback<void()> onHit);
  void FastAttack(Character& target, float shift, float duration);
  void Pain(float shift, float duration);
  void Look(const Vec3& target, bool flipLevelPanel);

  void Awake() override;

 private:
  Routine Slow(float duration);
  // The body's forward in the root's local space: the direction of lunges.
  Vec3 LocalForward() const;
  Transform* HeadTransform() const;

  float directionAngle_ = 0.f;
};

}  // namespace hatch
