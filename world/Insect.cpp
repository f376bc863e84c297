#include "world/Insect.h"

#include "core/Game.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "world/Item.h"

namespace hatch {

HATCH_REGISTER(Insect, [](auto& f) {
  f("food", &Insect::food)("coll", &Insect::coll)("legs", &Insect::legs)("type", &Insect::type)(
      "speed", &Insect::speed)("detectDistance", &Insect::detectDistance)("item", &Insect::item)(
      "legsAngle", &Insect::legsAngle);
})

namespace {

constexpr float kCheckRate = 0.5f;   // seconds between looks at the player
constexpr float kStopFactor = 1.5f;  // beyond this many reaches a running insect stops
constexpr float kTurnTime = 0.1f;    // smoothing of the heading
constexpr float kJumpTime = 0.25f;   // out from under a broken item
constexpr float kJumpHeight = 0.5f;
constexpr float kStretch = 1.2f;       // a worm's longest, along its length
constexpr float kStretchTime = 0.25f;  // at speed 1
constexpr float kSwing = 15.f;         // a bug leg's half swing, degrees
constexpr float kSwingTime = 0.35f;    // one swing at speed 1

}  // namespace

void Insect::Awake() {
  if (!item) item = GetComponentInParent<Item>();
  if (item && item->hasInsects)
    item->onKill.AddListener([this](Entity* broken) { OnItemKill(broken); }, this);
}

void Insect::OnEnable() {
  position = transform().localPosition();
  // A fresh wait each time its item comes back, not the run it was on when put away.
  canMove = false;
  isStop = false;
  // Its food was eaten last time, or was still flying to the mouth: it is the insect's body,
  // so it comes back with the item.
  if (food && (!food->gameObject().activeSelf() || food->isCollecting)) {
    food->gameObject().SetActive(true);
    food->Randomize();
  }
  if (item && item->hasInsects) {
    if (coll) coll->SetEnabled(false);
    return;
  }
  if (coll) coll->SetEnabled(true);
  InvokeRepeating("CheckPlayer", kCheckRate, kCheckRate, &Insect::CheckPlayer);
}

void Insect::OnDisable() {
  StopAnimation();
  // Every check and the jump end here: nothing may start it running while it is put away.
  CancelInvoke();
  Tweens::Kill(&transform());
  transform().SetLocalPosition(position);
}

float Insect::PlayerDistance(const Character& player) const {
  const float size = player.creature ? player.creature->scale : 0.f;
  return glm::length(player.transform().position() - transform().position()) - size;
}

void Insect::CheckPlayer() {
  const Player* player = Game::ActivePlayer();
  if (!player || PlayerDistance(*player) >= detectDistance) return;
  CancelInvoke("CheckPlayer");
  Move();
}

void Insect::OnItemKill(Entity*) {
  // Under the item's root, so it stays in sight while the item's meshes are hidden.
  if (item) transform().SetParent(&item->transform());
  const Player* player = Game::ActivePlayer();
  const Vec3 ahead =
      player && player->creature ? player->creature->transform().forward() : Vec3(0.f);
  const Vec3 at = transform().position();
  Tweens::Jump(transform(), Vec3(at.x + ahead.x, 0.f, at.z + ahead.z), kJumpTime,
               {.height = kJumpHeight, .jumps = 1})
      .SetLink(this)
      .OnComplete([this] {
        if (coll) coll->SetEnabled(true);
        Move();
      });
}

void Insect::Move() {
  canMove = true;
  InvokeRepeating("CheckDistance", kCheckRate, kCheckRate, &Insect::CheckDistance);
}

void Insect::CheckDistance() {
  const Player* player = Game::ActivePlayer();
  if (!player || !player->alive) {
    CancelInvoke("CheckDistance");
    return;
  }
  const float d = PlayerDistance(*player);
  if (d < detectDistance)
    isStop = false;
  else if (d > kStopFactor * detectDistance)
    isStop = true;
}

void Insect::Update() {
  const Player* player = Game::ActivePlayer();
  if (!player || !canMove) return;
  if (isStop) {
    if (isAnimating) StopAnimation();
    return;
  }
  if (!isAnimating) StartAnimation();
  Vec3 v = transform().position() - player->transform().position();
  v.y = 0.f;
  const float length = glm::length(v);
  v = length > 0.00001f ? v / length : Vec3(0.f);
  if (type == InsectType::Spider) v = -v;
  const float dt = Time::deltaTime();
  const Vec3 heading =
      SmoothDamp(transform().forward(), v, forwardVelocity, kTurnTime, kUnlimitedSpeed, dt);
  if (glm::dot(heading, heading) > 1e-12f) transform().SetForward(heading);
  transform().Translate(v * speed * dt, Space::World);
}

void Insect::StartAnimation() {
  isAnimating = true;
  if (type == InsectType::Worm) {
    Tweens::ScaleZ(transform(), kStretch, kStretchTime / speed)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    return;
  }
  const float swingTime = kSwingTime / speed;
  for (size_t i = 0; i < legs.size(); ++i) {
    if (!legs[i]) continue;
    const float angle = type == InsectType::Spider && i < legsAngle.size() ? legsAngle[i] : kSwing;
    legs[i]->SetLocalRotation(Euler(0.f, angle, 0.f));
    // Odd legs start half a swing late: neighbours swing in opposition.
    Tweens::RotateLocal(*legs[i], Euler(0.f, -angle, 0.f), swingTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(i % 2 == 1 ? swingTime : 0.f);
  }
}

void Insect::StopAnimation() {
  isAnimating = false;
  if (type == InsectType::Worm) {
    Tweens::Kill(&transform());
    return;
  }
  for (const Ref<Transform>& leg : legs)
    if (leg) Tweens::Kill(leg.get());
}

void Insect::OnTriggerEnter(Collider& other) {
  // Bodies catch, not the reach of a creature's senses.
  if (other.isTrigger() || !food || food->isCollecting) return;
  Character* character = other.GetComponentInParent<Character>();
  if (!character) return;
  canMove = false;
  if (coll) coll->SetEnabled(false);
  StopAnimation();
  CancelInvoke("CheckDistance");
  food->Collect(*character);
}

}  // namespace hatch
