/*
 * Moves a camera rig in two layers: the rig's own transform follows and turns toward its targets
 * in each late update, while the child camera's local offset and lens are changed on request.
 * Following and turning are switched by which targets are set, and a boss fight combines a turn
 * target with a camera move. Camera moves are measured from the offset recorded on waking, so that
 * must happen before the first of them. Clearing the turn target leaves the rig's rotation free
 * for a tween.
 */
#include "hud/View.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(View, [](auto& f) {
  f("cam", &View::cam);
  f("moveTime", &View::moveTime);
  f("lookTime", &View::lookTime);
  f("zooms", &View::zooms);
})

namespace {

// Look points closer than this give no facing at all.
constexpr float kNearLook = 0.00001f;

// The rig's moves and turns: smooth at both ends, in real time.
Tween Smoothly(Tween tween) {
  return tween.SetEase(Ease::InOutSine).SetUpdate(true);
}

}  // namespace

View* View::active() {
  static Ref<View> cached;
  if (!cached) cached = FindObjectOfType<View>();
  return cached.get();
}

void View::Awake() {
  if (!cam) {
    Log::Error("The camera rig " + gameObject().name + " has no camera");
    return;
  }
  startPosition = cam->transform().localPosition();
  SetZoom(Data::zoom(), 0.f);
}

void View::SetTarget(Transform* target) {
  move = target;
  // Null only stops the following; the rig stays where it is.
  if (!target) return;
  transform().SetPosition(target->position());
  // A rate left from the last target would carry the rig off this one.
  moveVelocity = Vec3(0.f);
}

void View::SetZoom(int index, float duration) {
  if (!cam) return;
  // Checked before clamping: an empty table would make the last index -1 and leave no valid range.
  if (zooms.empty()) {
    Log::Error("The camera rig " + gameObject().name + " has no zoom levels");
    return;
  }
  const int last = static_cast<int>(zooms.size()) - 1;
  if (index < 0 || index > last) {
    Log::Error("Zoom index " + std::to_string(index) + " is outside the zoom table 0.." +
               std::to_string(last));
    index = std::clamp(index, 0, last);
  }
  Camera& camera = *cam;
  // An older lens tween still running would write over the new value, even over one applied at
  // once.
  Tweens::Kill(&camera);
  const auto value = static_cast<float>(zooms[static_cast<size_t>(index)]);
  if (duration <= 0.f) {
    (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) = value;
    return;
  }
  (camera.orthographic ? Tweens::OrthographicSize(camera, value, duration)
                       : Tweens::FieldOfView(camera, value, duration))
      .SetUpdate(true)
      .SetLink(this);
}

void View::SetFactor(float factor, float duration, std::function<void()> onComplete) {
  // Scaled from the recorded offset, not the current one, so two calls with 0.5 give half the
  // offset, not a quarter.
  MoveCamera(startPosition * factor, duration, std::move(onComplete));
}

void View::BossFight(Transform* boss, float shift, float duration,
                     std::function<void()> onComplete) {
  look = boss;
  // The shift is added before scaling: a recorded z of -10 with shift 1 gives (-10 + 4) * 0.75 =
  // -4.5.
  MoveCamera((startPosition + Vec3(0.f, 0.f, shift + 3.f)) * 0.75f, duration,
             std::move(onComplete));
}

void View::BossDied(float duration) {
  // Cleared first, or Turn would write the rotation each frame against the tween below, which
  // levels pitch and roll and keeps the heading.
  look = nullptr;
  MoveCamera(startPosition * 0.75f, duration, {});
  Smoothly(
      Tweens::RotateLocal(transform(), Euler(0.f, transform().localEulerAngles().y, 0.f), duration))
      .SetLink(this);
}

void View::BossWin(float) {
  look = nullptr;
}

void View::LookForward(float duration) {
  look = nullptr;
  // Ends a running orbit, which loops forever and would compete with this turn for the rotation.
  Tweens::Kill(&transform());
  Smoothly(Tweens::RotateLocal(transform(), kIdentity, duration)).SetLink(this);
}

void View::Orbit(float duration) {
  look = nullptr;
  Tweens::Kill(&transform());
  // A full turn ends where it began, so the restart shows no jump.
  Tweens::RotateBy(transform(), Vec3(0.f, 360.f, 0.f), duration)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .SetUpdate(true)
      .SetLink(this);
}

void View::Shake() {
  if (!cam) return;
  Transform& camera = cam->transform();
  Tweens::Kill(&camera, true);
  Tweens::ShakeRotation(camera, 1.5f, 0.25f, {.vibrato = 3}).SetLink(this);
}

void View::MoveCamera(const Vec3& localPosition, float duration, std::function<void()> onComplete) {
  if (!cam) {
    // Nothing to move; whoever waits for the move must not wait forever.
    if (onComplete) onComplete();
    return;
  }
  // Left to whoever asked for the move, as its callback is theirs.
  Smoothly(Tweens::MoveLocal(cam->transform(), localPosition, duration))
      .OnComplete(std::move(onComplete));
}

void View::LateUpdate() {
  const float deltaTime = Time::deltaTime();
  // Follow goes first, so Turn measures its direction from the rig's new position.
  Follow(deltaTime);
  Turn(deltaTime);
}

void View::Follow(float deltaTime) {
  if (!move) return;
  transform().SetPosition(SmoothDamp(transform().position(), move->position(), moveVelocity,
                                     moveTime, kUnlimitedSpeed, deltaTime));
}

void View::Turn(float deltaTime) {
  if (!look) return;
  Vec3 d = look->position() - transform().position();
  const float length = glm::length(d);
  // An offset of (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0), so the wanted facing is (0.6,
  // 0, 0). The length test also keeps a zero offset from being divided by zero.
  d = length > kNearLook ? d / length : Vec3(0.f);
  // Vertical part dropped after normalising; the rest is not normalised again.
  forward = Vec3(d.x, 0.f, d.z);
  transform().SetForward(SmoothDamp(transform().forward(), forward, lookVelocity, lookTime,
                                    kUnlimitedSpeed, deltaTime));
}

}  // namespace hatch
