/*
 * Drives one creature in the world: steering, growth with its level, attacks, eating and death.
 * The root object carries the body and position, while `pivot`, the instantiated creature's
 * transform, turns and lunges inside it. Initialize must run before the character can attack, and
 * Toggle(true) then starts the CheckAttack timer. CheckAttack offers what the head detects to
 * TryAttack, which starts a lunge whose mid-point callback eats or damages the target. Lunges and
 * boss-fight motions share the one `animating` sequence, so a new one ends the one before.
 */
#include "creatures/Character.h"

#include <cmath>
#include <vector>

#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "platform/math/Angles.h"
#include "platform/math/Numbers.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "world/Entity.h"
#include "world/Food.h"
#include "world/MagnetDetect.h"
#include "world/Swamp.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Character, [](auto& f) {
  f("startLevel", &Character::startLevel)("damage", &Character::damage)("food", &Character::food)(
      "level", &Character::level)("type", &Character::type)("body", &Character::body)(
      "canEvolve", &Character::canEvolve)("progressStep", &Character::progressStep)(
      "speedFactor", &Character::speedFactor)("slowFactor", &Character::slowFactor);
})

namespace {

constexpr float kTwoPi = 6.283185307179586f;

// The organ's hit point if it has one, otherwise the organ's own position.
Vec3 PositionOf(const Organ& organ) {
  return organ.hit ? organ.hit->position() : organ.transform().position();
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void Character::Awake() {
  // Starts frozen: no steering and no attack timer until Toggle(true).
  Toggle(false);
}

float Character::moveSpeed() const {
  return speedFactor * slowFactor * (creature ? creature->speed : 0.f);
}

// Faster creatures strike more often: speed 4 gives 1/4 + 0.2 = 0.45 s.
float Character::attackTime() const {
  return 1.f / (creature ? creature->speed : 1.f) + 0.2f;
}

void Character::Initialize(const Creature& creatureTemplate) {
  creature = Instantiate(creatureTemplate, &transform());
  creature->Initialize(this);
  creature->onEvolve.AddListener([this] { OnEvolve(); });
  pivot = &creature->transform();
  // Runs again now that the creature is a child, so a MagnetDetect it brings is paused too.
  Toggle(false);
  angles = transform().eulerAngles();
  if (level) level->onChange.AddListener([this](int delta) { OnLevelChange(delta); });
  // Growth lies between 0 and 1, so -1 is at least 1 away from it and the first level change gets
  // applied for a progressStep of up to 1.
  progress = -1.f;
}

// Freezes or releases the character. It does nothing on an inactive object, so it has to be called
// before the object is switched off.
void Character::Toggle(bool active) {
  if (!gameObject().activeSelf()) return;
  // A frozen creature's magnet holds its countdown.
  if (auto* magnet = gameObject().GetComponentInChildren<MagnetDetect>()) magnet->Pause(!active);
  // Cleared here because a lunge cut short by the Kill below might not reach the callback that
  // clears it, and CheckAttack would stay blocked.
  isAttacking = false;
  SetEnabled(active);
  if (body) body->isKinematic = !active;
  angleVelocity = 0.f;
  direction = Vec3(0.f);
  // Cancelled in both cases, so repeated Toggle(true) calls do not stack timers.
  CancelInvoke("CheckAttack");
  if (active)
    InvokeRepeating("CheckAttack", 0.1f, 0.1f, &Character::CheckAttack);
  else
    animating.Kill();
}

// Ends the tweens on pivot and head first, so none is left moving a transform that is being
// destroyed. The qualified call reaches the free function, since a plain Destroy would mean this
// method.
void Character::Destroy() {
  if (pivot) Tweens::Kill(pivot.get());
  animating.Kill();
  if (Transform* head = HeadTransform()) Tweens::Kill(head);
  ::hatch::Destroy(&gameObject());
}

Transform* Character::HeadTransform() const {
  return creature && creature->head ? &creature->head->transform() : nullptr;
}

// ---- movement and turning ---------------------------------------------------------

void Character::Update() {
  Rotate();
}

void Character::FixedUpdate() {
  // Compares squared length, so a direction shorter than about 0.1 counts as no input, and the
  // body keeps whatever velocity it has.
  if (!body || glm::dot(direction, direction) <= 0.01f) return;
  const Vec3 target = direction * moveSpeed();
  const Vec3 velocity = body->velocity();
  // Velocity changes by at most 50 units per second each second: a 0.02 s step allows a change of
  // 1. A zero difference takes the first branch below and is never divided by.
  const float maxDelta = 50.f * Time::fixedDeltaTime();
  const Vec3 difference = target - velocity;
  const float distance = glm::length(difference);
  body->SetVelocity(distance <= maxDelta ? target : velocity + difference / distance * maxDelta);
}

void Character::Rotate() {
  const float lengthSquared = glm::dot(direction, direction);
  // Without input the last heading is kept, so a stopped character does not turn back to angle 0.
  if (lengthSquared > 0.01f) {
    directionAngle_ = SignedAngle(Vec3(0.f, 0.f, 1.f), direction, Vec3(0.f, 1.f, 0.f));
  }
  const float swing = creature ? creature->swing : 0.f;
  const float swingSpeed = creature ? creature->swingSpeed : 0.f;
  const float s = std::sin(slowFactor * kTwoPi * speedFactor * swingSpeed * Time::time());
  // The body sways around its heading in proportion to the input: at full direction a swing of 0.2
  // reaches 18 degrees either side, at rest none.
  targetAngle = directionAngle_ + std::sqrt(lengthSquared) * swing * s * 90.f;
  // `angleVelocity` carries the damping state from frame to frame; Toggle resets it.
  angles.y = SmoothDampAngle(angles.y, targetAngle, angleVelocity, 0.1f,
                             creature ? creature->turnSpeed : 360.f, Time::deltaTime());
  if (pivot) pivot->SetEulerAngles(angles);
}

// ---- growth -----------------------------------------------------------------------

void Character::OnLevelChange(int) {
  if (!level) return;
  const World* world = Game::ActiveWorld();
  const float maxLevel = world ? static_cast<float>(world->maxLevel()) : 0.f;
  // Without a world to measure against, any level counts as fully grown.
  const float ratio = maxLevel > 0.f ? static_cast<float>(level->value()) / maxLevel : 1.f;
  // The logarithm makes early levels count for more. Level 50 of 100 gives log2(1.5), about 0.585,
  // which a progressStep of 0.1 rounds to 0.6. Changes smaller than one step are skipped, so the
  // creature is not reshaped at every level gained.
  const float raw = std::log2(1.f + Clamp01(ratio));
  if (std::fabs(progress - raw) < progressStep) return;
  SetProgress(progressStep * static_cast<float>(RoundHalfEven(raw / progressStep)));
}

void Character::SetProgress(float value) {
  progress = value;
  if (!creature) return;
  creature->SetProgress(value);
  const float headY = creature->head ? creature->head->transform().localPosition().y : 0.f;
  // Keeps the level panel above the head as the creature grows: head at 1 and scale 2 give (1 + 1)
  // * 2 + 1.5 = 5.5.
  if (level) level->SetHeight((headY + 1.f) * creature->scale + 1.5f);
}

// ---- attacks ----------------------------------------------------------------------

void Character::CheckAttack() {
  // The timer keeps ticking during a lunge, so `isAttacking` is what holds back a second one.
  // Creatures are tried before entities.
  if (!enabled() || isAttacking || !creature || !creature->head || !creature->head->detect) return;
  const Detect& detect = *creature->head->detect;
  // By index, with no copy: a started attack ends the scan, and a refused one changes no list.
  for (std::size_t i = 0; i < detect.creatures.size(); ++i)
    if (Character* other = detect.creatures[i].get(); other && TryAttack(*other)) return;
  for (std::size_t i = 0; i < detect.entities.size(); ++i)
    if (Entity* entity = detect.entities[i].get(); entity && TryAttack(*entity)) return;
}

// Equal levels may attack. The levels are compared again when the strike lands, because either may
// have changed during the lunge: a prey that went from 5 to 6 escapes an attacker still at 5.
bool Character::TryAttack(Character& other) {
  if (!other.alive || !other.level || !level || !creature || !creature->head) return false;
  if (other.level->value() > level->value()) return false;
  Ref<Character> prey = &other;
  Attack(other.transform(), *creature->head, 0.3f, [this, prey] {
    if (prey && prey->level && level->value() >= prey->level->value()) Eat(*prey);
  });
  return true;
}

bool Character::TryAttack(Entity& entity) {
  if (!entity.alive() || dynamic_cast<const Swamp*>(&entity)) return false;
  // These die on the spot with no lunge, yet count as an attack and end the scan.
  if (entity.noTakeDamage) {
    entity.Kill(this);
    return true;
  }
  Organ* organ = creature ? creature->GetAttackOrgan() : nullptr;
  if (!organ) return false;
  Ref<Entity> target = &entity;
  Ref<Organ> striker = organ;
  Attack(entity.transform(), *organ, 0.15f, [this, target, striker] {
    if (target && striker) target->TakeDamage(this, PositionOf(*striker));
  });
  return true;
}

// The facing in the root's space, which is the space MoveLocal moves the pivot in.
Vec3 Character::LocalForward() const {
  return pivot ? transform().InverseTransformDirection(pivot->forward()) : Vec3(0.f, 0.f, 1.f);
}

void Character::Attack(Transform& target, Organ& organ, float delta, Callback<void()> onHit) {
  if (!pivot || !creature) return;
  isAttacking = true;
  const float d = attackTime();
  const Vec3 v = LocalForward();
  Ref<Organ> striker = &organ;
  animating.Kill();
  animating = Tweens::NewSequence();
  animating.SetLink(this);
  // Draws back, strikes, returns, then rests. With d = 0.45 each move takes 0.15 s, the hit lands
  // at 0.3 s, and the 0.09 s rest brings the whole to 0.54 s.
  animating.Append(Tweens::MoveLocal(*pivot, -v * delta, d / 3.f).SetEase(Ease::InOutSine))
      .Append(Tweens::MoveLocal(*pivot, v * delta, d / 3.f).SetEase(Ease::InSine))
      .AppendCallback([this, striker, onHit = std::move(onHit)] {
        if (Effect* effect = Effect::active(); effect && striker)
          effect->Hit(PositionOf(*striker), creature->scale * 2.f, isPlayer());
        if (onHit) onHit();
      })
      .Append(Tweens::MoveLocal(*pivot, Vec3(0.f), d / 3.f).SetEase(Ease::InOutSine))
      .AppendInterval(d / 5.f);
  // Runs after the rest, so the pause also delays the next attack.
  animating.OnComplete([this] { isAttacking = false; });
  organ.Attack(animating, target, d);
}

// ---- boss-fight motions -----------------------------------------------------------

void Character::FastAttack(Character& target, float shift, float duration) {
  if (!pivot || !creature) return;
  const Vec3 v = LocalForward();
  Organ* organ = creature->GetAttackOrgan();
  // Started together with the strike, but Pain waits half the duration, so the recoil begins as
  // the blow lands.
  target.Pain(shift, duration);
  animating.Kill(true);
  animating = Tweens::NewSequence();
  animating.SetLink(this);
  Ref<Organ> striker = organ;
  Ref<Character> other = &target;
  animating.Append(Tweens::MoveLocal(*pivot, v * shift, duration / 2.f).SetEase(Ease::InSine))
      .AppendCallback([this, striker, other] {
        if (Effect* effect = Effect::active(); effect && striker)
          effect->Hit(PositionOf(*striker), creature->scale * 2.f, isPlayer());
        if (!level) return;
        // The attacker gains first, and the target loses only if it is still ahead. With damage 2,
        // 10 against 20 becomes 12 and 18, while 19 against 20 becomes 21 and leaves the target at
        // 20.
        level->Add(damage);
        if (other && other->level && level->value() < other->level->value())
          other->level->Add(-damage);
      })
      .Append(Tweens::MoveLocal(*pivot, Vec3(0.f), duration / 2.f).SetEase(Ease::InOutSine));
  if (organ) organ->Attack(animating, target.transform(), duration);
}

// Knocks the pivot back along its own facing, whatever side the blow came from, then returns it to
// rest.
void Character::Pain(float shift, float duration) {
  if (!pivot || !creature) return;
  const Vec3 v = LocalForward();
  animating.Kill(true);
  animating = Tweens::NewSequence();
  animating.SetLink(this);
  animating.SetDelay(duration / 2.f);
  animating.Append(Tweens::MoveLocal(*pivot, -v * shift, duration / 4.f).SetEase(Ease::OutSine))
      .AppendCallback([this, duration] {
        if (Effect* effect = Effect::active())
          effect->Glow(creature->models, type == Team::Enemy, duration / 4.f);
      })
      .Append(Tweens::MoveLocal(*pivot, Vec3(0.f), duration / 4.f).SetEase(Ease::InOutSine));
  if (Transform* head = HeadTransform())
    animating.Insert(duration / 2.f,
                     Tweens::ShakeRotation(*head, 10.f, duration / 2.f,
                                           {.vibrato = 1, .randomness = 90.f, .fadeOut = true}));
}

// Freezes the character, then turns and moves it to face the target from a distance of two scales:
// 3 units at scale 1.5. The target's height is ignored.
void Character::Look(const Vec3& target, bool flipLevelPanel) {
  Toggle(false);
  Tweens::Kill(&transform());
  const Vec3 at(target.x, transform().position().y, target.z);
  Tweens::LookAt(transform(), at, 0.5f).SetEase(Ease::InOutSine);
  const Vec3 away = transform().position() - at;
  const float length = glm::length(away);
  // Standing on the target gives no direction to back away in; zero avoids dividing by almost
  // nothing.
  const Vec3 dir = length < 1e-5f ? Vec3(0.f) : away / length;
  const float scale = creature ? creature->scale : 1.f;
  Tweens::Move(transform(), at + dir * 2.f * scale, 0.5f).SetEase(Ease::InOutSine);
  if (flipLevelPanel && level) level->Flip(180.f, true);
  if (pivot) {
    Tweens::Kill(pivot.get());
    // The root does the turning here, so the pivot's own rotation is eased out or it would add to
    // it.
    Tweens::RotateLocal(*pivot, kIdentity, 0.5f).SetEase(Ease::InOutSine);
  }
  if (creature && creature->head) creature->head->LookForward();
}

// ---- eating -----------------------------------------------------------------------

void Character::Eat(Food& piece) {
  if (!alive) return;
  if (level) level->Add(food * piece.value);
  Head* head = creature ? creature->head.get() : nullptr;
  // A value of 0 still counts as good food; only negative pieces bring the wrong-food reaction and
  // the slowdown.
  if (piece.value >= 0) {
    if (head) head->Eat();
    return;
  }
  if (head) head->EatWrong();
  StartRoutine(Slow(0.75f));
}

// Halves both moveSpeed and the rate of the sway in Rotate until the wait ends.
Routine Character::Slow(float duration) {
  slowFactor = 0.5f;
  co_await Wait(duration);
  slowFactor = 1.f;
}

void Character::Eat(Character& other) {
  other.Toggle(false);
  // The body is about to be drawn into the mouth and must not push against the eater on the way.
  if (other.body) other.body->detectCollisions = false;
  Head* head = creature ? creature->head.get() : nullptr;
  // Falls back from the head's hit point to the head, then to the root if there is no head.
  Transform* mouth = head ? (head->hit ? head->hit.get() : &head->transform()) : &transform();
  other.transform().SetParent(mouth, true);
  Ref<Character> prey = &other;
  Ref<Head> eater = head;
  Sequence swallow = Tweens::NewSequence();
  swallow.SetLink(this);
  swallow.AppendCallback([eater] {
    if (eater) eater->Eat();
  });
  swallow.Append(Tweens::MoveLocal(other.transform(), Vec3(0.f), 0.5f).SetEase(Ease::Linear))
      .Join(Tweens::Scale(other.transform(), 0.f, 0.5f).SetEase(Ease::Linear));
  // The prey's level is added before Kill, and evolving comes last, when the prey has already left
  // the mouth.
  swallow.OnComplete([this, prey] {
    if (!prey) return;
    if (level && prey->level) level->Add(prey->level->value());
    prey->Kill();
    if (canEvolve && creature) creature->Evolve(true);
  });
}

// ---- death ------------------------------------------------------------------------

void Character::Kill() {
  // Set first, so other characters' TryAttack and this one's food eating refuse from here on.
  alive = false;
  Toggle(false);
  if (Transform* head = HeadTransform()) Tweens::Kill(head);
  if (Effect* effect = Effect::active(); effect && creature)
    for (const Ref<MeshRenderer>& model : creature->models)
      if (model) effect->Show(EffectType::Larva, model->bounds().center, 5, false);
  World* world = Game::ActiveWorld();
  // Takes the body out of the eater's mouth, so it no longer shares the fate of the eater's
  // objects.
  transform().SetParent(world ? &world->transform() : nullptr, true);
  gameObject().SetActive(false);
  // Comes last, so listeners find the character already detached and inactive; the object is not
  // destroyed here.
  onKill.Invoke(this);
}

}  // namespace hatch
