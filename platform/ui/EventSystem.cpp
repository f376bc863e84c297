#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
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
  loop_.RemoveHook(hook_);
}

EventSystem* EventSystem::current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<EventSystem>() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  return selected_.get();
}

EventSystem::Pointer EventSystem::ReadPointer() {
  if (Input::touchCount() > 0) {
    const Touch& t = Input::GetTouch(0);
    return {t.position, t.phase == TouchPhase::Began,
            t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary,
            t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled};
  }
  const Vec3 mouse = Input::mousePosition();
  return {Vec2(mouse), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
          Input::GetMouseButtonUp(0)};
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
  const Vec2 screen(Input::screenWidth(), Input::screenHeight());
  Canvas::InDrawOrder(loop_.scene(), canvases_);
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (const auto* receiver = (*it)->GetComponent<GraphicRaycaster>())
      if (Graphic* hit = receiver->Raycast(screenPoint, screen)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  return Raycast(ReadPointer().position) != nullptr;
}

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) {
  Graphic* hit = Raycast(screenPoint);
  Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  return control && control->IsInteractable() ? control : nullptr;
}

void EventSystem::Process() {
  if (releasedLastFrame_) {
    releasedLastFrame_ = false;
    selected_ = nullptr;
  }
  const Pointer pointer = ReadPointer();
  if (pointer.down) {
    Selectable* control = SelectableAt(pointer.position);
    pressed_ = control;
    selected_ = control ? &control->gameObject() : nullptr;
    if (control) control->OnPointerDown(pointer.position);
  } else if (pointer.held) {
    if (Selectable* control = pressed_.get()) control->OnDrag(pointer.position);
  } else if (pointer.up) {
    releasedLastFrame_ = true;
    if (Selectable* control = pressed_.get()) {
      pressed_ = nullptr;
      control->OnPointerUp(pointer.position);
      if (control->IsInteractable() && SelectableAt(pointer.position) == control)
        control->OnPointerClick();
    }
  }
}

}  // namespace hatch
