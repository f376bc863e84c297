/*
 * Drives a popup through its canvas, input receiver, enabled flag and a scale tween on `panel`.
 * Show and Hide set the flag around Pop and Shrink, which leave it alone so that a subclass can
 * time its own input. othersShown reads the other popups' canvases, and ShowAlone holds a popup
 * back until all of them are off.
 */
#include "screens/Panel.h"

#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Panel, [](auto& f) {
  f("canvas", &Panel::canvas)("raycaster", &Panel::raycaster)("panel", &Panel::panel)(
      "close", &Panel::close);
})

void Panel::Awake() {
  if (canvas) canvas->SetEnabled(false);
  if (raycaster) raycaster->SetEnabled(false);
  SetEnabled(false);
  if (close) close->onClick.AddListener([this] { Hide(); }, this);
}

void Panel::Show() {
  Pop();
  SetEnabled(true);
}

void Panel::Pop(Callback<void()> onShown) {
  if (canvas) canvas->SetEnabled(true);
  if (raycaster) raycaster->SetEnabled(true);
  if (!panel) {
    if (onShown) onShown();
    return;
  }
  // A shrink still under way has to go first, since its ending switches the canvas off.
  Tweens::Kill(panel.get());
  panel->SetLocalScale(Vec3(0.f));
  Tweens::Scale(*panel, 1.f, 0.25f)
      .SetEase(Ease::OutBack)
      .SetUpdate(true)
      .OnComplete(std::move(onShown));
}

void Panel::Hide() {
  SetEnabled(false);
  Shrink();
}

void Panel::Shrink(Callback<void()> onHidden) {
  if (raycaster) raycaster->SetEnabled(false);
  // The canvas goes off before `onHidden`, so with a canvas set shown() is already false when the
  // callback runs.
  auto hidden = [this, onHidden = std::move(onHidden)]() mutable {
    if (canvas) canvas->SetEnabled(false);
    if (onHidden) onHidden();
  };
  if (!panel) {
    hidden();
    return;
  }
  Tweens::Kill(panel.get());
  Tweens::Scale(*panel, 0.f, 0.25f)
      .SetEase(Ease::InBack)
      .SetUpdate(true)
      .OnComplete(std::move(hidden));
}

bool Panel::othersShown() {
  // The scene's popups are all built with it, so one search serves every later look.
  if (!othersFound_) {
    // A flag, not an emptiness test: with no other popup the list stays empty, and WaitAlone's
    // polling would search the scene each time.
    othersFound_ = true;
    for (Panel* other : FindObjectsOfType<Panel>(true))
      if (other != this) others_.emplace_back(other);
  }
  for (const Ref<Panel>& other : others_)
    if (other && other->shown()) return true;
  return false;
}

void Panel::ShowAlone(Callback<void()> show) {
  if (!othersShown()) {
    show();
    return;
  }
  StartRoutine(WaitAlone(std::move(show)));
}

Routine Panel::WaitAlone(Callback<void()> show) {
  co_await Until([this] { return !othersShown(); });
  show();
}

}  // namespace hatch
