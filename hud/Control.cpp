/*
 * Turns one pointer into a virtual stick. Update clears the press flags while a UI object is
 * selected; otherwise it reads the pointer, clamps it to the screen, converts it to canvas units
 * and, with the stick shown and wired, lets DriveStick place base and knob and set the direction.
 * The results are static, so other code reads them without an instance. ShowStick and HideStick
 * switch the canvas and reset the direction.
 */
#include "hud/Control.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace hatch {

HATCH_REGISTER(Control, [](auto& f) {
  f("canvas", &Control::canvas);
  f("area", &Control::area);
  f("point", &Control::point);
  f("radius", &Control::radius);
  f("isFixed", &Control::isFixed);
})

Control* Control::active() {
  static Ref<Control> cached;
  if (!cached) cached = FindObjectOfType<Control>(true);
  return cached.get();
}

bool Control::stick() {
  const Control* control = active();
  return control && control->canvas && control->canvas->enabled();
}

void Control::SetStick(bool shown) {
  // The flags are static, so they are cleared even when the scene has no Control.
  down = stay = up = false;
  if (Control* control = active(); control && control->canvas) control->canvas->SetEnabled(shown);
}

bool Control::wired() const {
  return canvas && area && point && radius > 0.f;
}

void Control::Awake() {
  if (!wired())
    Log::Error(fmt::format("Control on {} needs a canvas, an area, a point and a radius above 0",
                           gameObject().name));
  // Drags move the base, so its resting place is kept here for ShowStick and for the release
  // branch of DriveStick.
  if (area) initial = area->localPosition();
  SetStick(false);
  if (area) area->SetLocalScale(Vec3(0.f));
}

void Control::OnDisable() {
  // Static flags outlive a disabled component, and no Update would run to clear them.
  down = stay = up = false;
}

void Control::ShowStick(float duration) {
  SetStick(true);
  direction = Vec3(0.f);
  if (!wired()) return;
  area->SetLocalPosition(initial);
  point->SetLocalPosition(Vec3(0.f));
  ScaleBase(1.f, duration);
}

void Control::HideStick(float duration) {
  SetStick(false);
  direction = Vec3(0.f);
  if (!wired()) return;
  ScaleBase(0.f, duration);
}

void Control::ScaleBase(float to, float duration) {
  // An earlier scale still running would fight the new one over the same transform.
  Tweens::Kill(area.get());
  Tweens::Scale(*area, to, duration).SetEase(Ease::OutBack).SetUpdate(true);
}

Vec3 Control::center() {
  return Vec3(Screen::size() * 0.5f, 0.f);
}

Vec3 Control::ScreenToCanvas(const Vec3& screen) const {
  // An unwired canvas has been reported on creation; map 1:1 rather than fail.
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  // On a 1080 by 1920 screen with scale factor 2, a touch at (1080, 960) becomes (270, 0).
  return (screen - center()) / scale;
}

void Control::Update() {
  // A press that went to the UI is not the stick's.
  if (const EventSystem* events = EventSystem::current();
      events && events->currentSelectedGameObject()) {
    down = stay = up = false;
    return;
  }
  ReadPointer();
  const Vec2 screen = Screen::size();
  touch.x = std::clamp(touch.x, 0.f, screen.x);
  touch.y = std::clamp(touch.y, 0.f, screen.y);
  canvasTouch = ScreenToCanvas(touch);
  if (stick() && wired()) DriveStick();
}

void Control::ReadPointer() {
  const Pointer pointer = Input::pointer();
  touch = pointer.position;
  down = pointer.down;
  stay = pointer.held;
  // One of the three a frame, a press winning over a release.
  up = pointer.up;
  if (down)
    stay = up = false;
  else if (up)
    stay = false;
}

void Control::DriveStick() {
  if (down) {
    area->SetLocalPosition(canvasTouch);
    point->SetLocalPosition(Vec3(0.f));
  } else if (stay) {
    // With radius 200 and the finger 300 right of the base, move is cut to 200, a floating base
    // shifts 100 right and direction becomes (1, 0, 0).
    move = canvasTouch - area->localPosition();
    // Squared lengths avoid a root, and since wired() demands a positive radius, a zero vector
    // never reaches normalize.
    if (glm::dot(move, move) > radius * radius) {
      move = glm::normalize(move) * radius;
      // A floating base slides so the knob stays on the rim under the finger.
      if (!isFixed) area->SetLocalPosition(canvasTouch - move);
    }
    point->SetLocalPosition(move);
    direction = move / radius;
  } else if (up) {
    area->SetLocalPosition(initial);
    point->SetLocalPosition(Vec3(0.f));
    direction = Vec3(0.f);
  }
}

}  // namespace hatch
