#pragma once
// `Control`: the touch stick, and the game's only reader of the pointer. Once a frame it
// reads the first finger (or the mouse's left button when no finger is down), publishes
// what it saw in the class-wide values below and, while the stick is shown, drives the
// stick's base (`area`) and knob (`point`) on its own canvas.
//
//   player->steer = Vec3(Control::direction.x, 0.f, Control::direction.y);
//   if (Control::down) ++taps;
//   Control::active()->ShowStick(0.5f);
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace hatch {

class Control final : public Component {
  HATCH_COMPONENT(Control, Component)

 public:
  // The scene's Control, inactive ones included; found on first use and again whenever
  // the cached one is gone. Null when the scene has none.
  static Control* active();

  // At most one of down, stay and up is set in a frame.
  static inline bool down = false;  // the pointer went down this frame
  static inline bool stay = false;  // held, from the frame after it went down
  static inline bool up = false;    // released this frame
  // Pixels, clamped to the screen; z is the mouse position's z, 0 for a finger.
  static inline Vec3 touch{0.f};
  // `touch` in the stick canvas's units, origin at the screen centre.
  static inline Vec3 canvasTouch{0.f};
  // Knob offset / radius: length at most 1, z 0; zero while idle or hidden.
  static inline Vec3 direction{0.f};

  // Whether the stick canvas is enabled. Setting it clears down, stay and up first.
  static bool stick();
  static void SetStick(bool shown);

  Ref<Canvas> canvas;
  Ref<Transform> area;   // the base, placed by local position in canvas units
  Ref<Transform> point;  // the knob, a child of area; its local position is the deflection
  float radius = 200.f;  // canvas units
  bool isFixed = false;  // a fixed base stays where the finger went down during a drag
  Vec3 move{0.f};        // the knob's current offset from the base
  Vec3 initial{0.f};     // the base's resting local position

  // Half the screen's current size in pixels: the canvas origin, following resizes.
  static Vec3 center();

  // Both reset the stick and pop its base to full size or to nothing over `duration`
  // seconds of real time.
  void ShowStick(float duration);
  void HideStick(float duration);

  // (screen - center()) / the canvas's scale factor.
  Vec3 ScreenToCanvas(const Vec3& screen) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // The canvas, base, knob and a positive radius are authored; without them the pointer
  // is still read but the stick is not drawn.
  bool wired() const;
  void ReadPointer();
  void DriveStick();
  void ScaleBase(float to, float duration);
};

}  // namespace hatch
