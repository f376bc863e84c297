/*
 * From a hook in the loop's input phase, turns the primary pointer's state into calls on the
 * control it pressed. Raycast finds the graphic on top, SelectableAt narrows that to an
 * interactable control, and Process passes the press, drag, release and click on to it. The
 * pressed control is kept apart from the selected object because the selection outlives the
 * release.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Selectable.h"

namespace hatch {

EventSystem::EventSystem(FrameLoop& loop)
    : loop_(loop), hook_(loop.AddHook(Phase::Input, [this] { Process(); })) {}

EventSystem::~EventSystem() {
  // The hook's lambda captures this, so it must not outlive the object.
  loop_.RemoveHook(hook_);
}

EventSystem* EventSystem::current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<EventSystem>() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  return selected_.get();
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
  const Vec2 screen = Screen::size();
  Canvas::InDrawOrder(loop_.scene(), canvases_);
  // Walks backwards so that the canvas drawn last, on top, answers first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (const auto* receiver = (*it)->GetComponent<GraphicRaycaster>())
      if (Graphic* hit = receiver->Raycast(screenPoint, screen)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  return Raycast(Vec2(Input::pointer().position)) != nullptr;
}

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) {
  Graphic* hit = Raycast(screenPoint);
  Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  return control && control->IsInteractable() ? control : nullptr;
}

void EventSystem::Process() {
  // Runs before the press check, so a press in the frame after a release keeps its new selection.
  if (releasedLastFrame_) {
    releasedLastFrame_ = false;
    selected_ = nullptr;
  }
  const Pointer p = Input::pointer();
  const Vec2 at(p.position);
  if (p.down) {
    Selectable* control = SelectableAt(at);
    pressed_ = control;
    selected_ = control ? &control->gameObject() : nullptr;
    if (control) control->OnPointerDown(at);
  } else if (p.held) {
    if (Selectable* control = pressed_.get()) control->OnDrag(at);
  } else if (p.up) {
    releasedLastFrame_ = true;
    if (Selectable* control = pressed_.get()) {
      pressed_ = nullptr;
      control->OnPointerUp(at);
      // Looks again under the release point: sliding off before letting go gives a release without
      // a click.
      if (control->IsInteractable() && SelectableAt(at) == control) control->OnPointerClick();
    }
  }
}

}  // namespace hatch
