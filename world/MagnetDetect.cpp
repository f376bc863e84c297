/*
 * Runs a timed reach that kills matching items on its owner's behalf. Activate switches on the
 * collider, label and particles, then ticks count `duration` down until Deactivate switches them
 * off. Meanwhile OnTriggerEnter filters what comes in and calls Item::Kill with the owner, which
 * sends the food there.
 */
#include "world/MagnetDetect.h"

#include <fmt/format.h>

#include "core/Effect.h"
#include "creatures/Character.h"
#include "platform/scene/GameObject.h"
#include "world/Item.h"

namespace hatch {

HATCH_REGISTER(MagnetDetect, [](auto& f) {
  f("coll", &MagnetDetect::coll)("types", &MagnetDetect::types)("owner", &MagnetDetect::owner)(
      "timer", &MagnetDetect::timer)("particles", &MagnetDetect::particles);
})

namespace {

constexpr std::string_view kTick = "UpdateTimer";

}  // namespace

std::string MagnetDetect::FormatTime(int seconds) {
  return fmt::format("{0:02}:{1:02}", seconds / 60, seconds % 60);
}

void MagnetDetect::Awake() {
  if (owner) owner->onKill.AddListener([this](Character*) { Deactivate(); }, this);
  Deactivate();
}

void MagnetDetect::Activate(int seconds) {
  if (coll) coll->SetEnabled(true);
  if (timer) timer->gameObject().SetActive(true);
  duration = seconds;
  StartTicks();
  if (particles) particles->Play();
  // Drops the reach to ground height and keeps its x and z.
  Vec3 at = transform().position();
  at.y = 0.f;
  transform().SetPosition(at);
}

void MagnetDetect::StartTicks() {
  // Only ever one repeating tick: a second magnet restarts the countdown, not a second one.
  CancelInvoke(kTick);
  // Activate has already switched the reach and label on, so a time of zero or less must turn them
  // off again.
  if (duration <= 0) {
    Deactivate();
    return;
  }
  // The first tick is immediate: 30 shows at once, 1 shows after 29 seconds, and the tick at 30
  // seconds switches off.
  UpdateTimer();
  InvokeRepeating(kTick, 1.f, 1.f, &MagnetDetect::UpdateTimer);
}

void MagnetDetect::UpdateTimer() {
  if (duration <= 0) {
    Deactivate();
    return;
  }
  if (timer) timer->text = FormatTime(duration);
  --duration;
}

void MagnetDetect::Deactivate() {
  if (coll) coll->SetEnabled(false);
  if (timer) timer->gameObject().SetActive(false);
  CancelInvoke(kTick);
  if (particles) particles->Stop();
}

void MagnetDetect::Pause(bool pause) {
  if (duration <= 0) return;
  if (pause)
    CancelInvoke(kTick);
  else
    StartTicks();
}

void MagnetDetect::OnTriggerEnter(Collider& other) {
  Item* item = other.GetComponentInParent<Item>();
  if (!item || (item->type & types) == ItemType::None) return;
  // A broken item's solid collider is off; its insects' catch volumes still come into reach.
  if (item->coll && !item->coll->enabled()) return;
  if (Effect* effect = Effect::active())
    effect->Hit(item->transform().position(), 1.f, owner && owner->isPlayer());
  // Goes past TakeDamage, so the owner pays no levels for a trap.
  item->Kill(owner.get());
}

}  // namespace hatch
