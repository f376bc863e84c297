/*
 * Sets up a canvas on a running loop and lets a test drive it frame by frame. A test adds children
 * with Element() and then moves, presses or releases the pointer; each of these calls runs one
 * step of the loop, so its effect can be checked right after it.
 */
#pragma once
// A running scene with one canvas and its input receiver, and a pointer to press with.
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hatch::testing {

class UiFixture {
 protected:
  // Must stay first: members are initialised in the order they are declared, and those below use
  // its loop.
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  ScreenState& screen = rt.loop().Get<ScreenState>();
  GameObject& canvasObject = *GameObject::Create("Canvas");
  Canvas& canvas = *canvasObject.AddComponent<Canvas>();
  GraphicRaycaster& raycaster = *canvasObject.AddComponent<GraphicRaycaster>();

  // A child with an image, anchored at one point of its parent.
  GameObject& Element(const char* name, Transform& parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size) {
    GameObject& object = *GameObject::Create(name, &parent);
    auto& rect = *object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }

  void Screen(int width, int height) { screen.SetSize(width, height); }
  void Press(Vec2 at) { Pointer(at, true); }
  void Release(Vec2 at) { Pointer(at, false); }
  void Move(Vec2 at) {
    input.BeginFrame();
    input.SetMousePosition(at);
    rt.Step();
  }
  // A step in which neither the pointer's position nor its button is set.
  void Idle() {
    input.BeginFrame();
    rt.Step();
  }

 private:
  // Position and button change in the same frame, so a press at a new place needs no Move() before
  // it.
  void Pointer(Vec2 at, bool down) {
    input.BeginFrame();
    input.SetMousePosition(at);
    input.SetMouseButton(0, down);
    rt.Step();
  }
};

}  // namespace hatch::testing
