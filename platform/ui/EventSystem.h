#pragma once
// Hands the primary pointer (the first finger, else the mouse's left button) to the UI
// at the start of each frame. A press selects the interactable control under it; the
// selection lasts until the release and through the frame of the release, so game code
// reading the pointer can tell the whole press belonged to the UI. A release on the
// control the press went down on clicks it.
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Object.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

class EventSystem final : public LoopService {
 public:
  explicit EventSystem(FrameLoop& loop);
  ~EventSystem() override;

  // The running loop's event system, made on first use; null when no loop runs.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const;
  // Whether the primary pointer is over a raycast target of an enabled input receiver.
  bool IsPointerOverGameObject();
  // The topmost raycast target under a screen point across the enabled canvases.
  Graphic* Raycast(Vec2 screenPoint);

 private:
  Selectable* SelectableAt(Vec2 screenPoint);
  void Process();

  FrameLoop& loop_;
  int hook_;
  Ref<Selectable> pressed_;
  Ref<GameObject> selected_;
  bool releasedLastFrame_ = false;
  std::vector<Canvas*> canvases_;  // reused between raycasts
};

}  // namespace hatch
