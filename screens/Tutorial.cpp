/*
 * Leads the player from marker to marker, with the stored step as its only progress. ShowStep
 * places the marker, turns its collider on and grows it in. A Player's non-trigger collider
 * entering it calls Passed, which stores the next step and shrinks the marker. The end of that
 * shrink either hides the object or schedules ShowStep again.
 */
#include "screens/Tutorial.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "creatures/Player.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Tutorial, [](auto& f) {
  f("arrow", &Tutorial::arrow)("coll", &Tutorial::coll)("positions", &Tutorial::positions)(
      "delays", &Tutorial::delays);
})

int Tutorial::index() const {
  return Data::Get(keys::TutorialStep(gameObject().name), 0);
}

bool Tutorial::isComplete() const {
  return index() >= static_cast<int>(positions.size());
}

void Tutorial::Start() {
  // ShowStep indexes `positions` unchecked, so a finished or empty tutorial has to leave here.
  if (isComplete()) {
    Hide();
    return;
  }
  if (arrow) {
    Tweens::BlendableMoveLocal(*arrow, Vec3(0.f, -0.5f, 0.f), 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::RotateBy(*arrow, Vec3(0.f, 360.f, 0.f), 3.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
  }
  ShowStep();
}

void Tutorial::Hide() {
  // The arrow's two tweens loop without end, so they are stopped by hand.
  if (arrow) Tweens::Kill(arrow.get());
  gameObject().SetActive(false);
}

void Tutorial::ShowStep() {
  if (const Transform* at = positions[static_cast<std::size_t>(index())].get())
    transform().SetPosition(at->position());
  if (coll) coll->SetEnabled(true);
  Tweens::Kill(&transform());
  transform().SetLocalScale(Vec3(0.f));
  Tweens::Scale(transform(), 1.f, 0.5f).SetEase(Ease::OutBack);
}

void Tutorial::OnTriggerEnter(Collider& other) {
  // The creature's body walks in, not the reach of its senses.
  if (other.isTrigger() || isComplete() || !other.GetComponentInParent<Player>()) return;
  Passed();
}

void Tutorial::Passed() {
  Data::Set(keys::TutorialStep(gameObject().name), index() + 1);
  // The marker stays in place while it shrinks; with its collider on, walking in again would pass
  // the next step too.
  if (coll) coll->SetEnabled(false);
  Tweens::Kill(&transform());
  Tweens::Scale(transform(), 0.f, 0.5f).SetEase(Ease::InBack).OnComplete([this] {
    if (isComplete()) {
      Hide();
      return;
    }
    // index() has already moved on: with delays {0, 1, 1}, passing step 0 reads delays[1] and
    // waits 1 s. A missing entry means no delay.
    const auto step = static_cast<std::size_t>(index());
    Invoke("ShowStep", step < delays.size() ? delays[step] : 0.f, &Tutorial::ShowStep);
  });
}

}  // namespace hatch
