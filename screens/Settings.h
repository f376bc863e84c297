#pragma once
// `Settings`: the settings panel (vibration, sound, shadows, camera zoom), opened from the HUD's
// gear. The game is paused from the moment it starts opening until it has closed; its
// toggles and buttons ignore taps while it pops in or out (the component is off then). The
// pops run in real time. A progress reset closes it at once with ForceHide. The stored
// shadow setting reaches the main light when the panel is created, so it holds from the
// first frame of a run.
//
//   settings->Show();            // pauses the game
//   if (settings->shown()) settings->ForceHide();
#include "screens/Panel.h"

namespace hatch {

class Button;
class Image;
class Light;
class Slider;

class Settings : public Panel {
  HATCH_COMPONENT(Settings, Panel)

 public:
  Ref<Image> vibroOn, soundOn, shadowOn;  // each toggle's on-face, shown while it is on
  Ref<Slider> zoom;                       // the zoom index, whole numbers
  Ref<Light> lighting;                    // the scene's main light
  // What each tap goes to: the toggles' buttons and the rate button.
  Ref<Button> vibroButton, soundButton, shadowButton, rateButton;

  void Show() override;
  void Hide() override;
  // Off at once, with no animation and no unpause.
  void ForceHide();
  void ToggleVibro();
  void ToggleSound();
  void ToggleShadow();
  void ChangeZoom();
  void Rate();

  void Awake() override;

 private:
  void ShowFaces();
  void ApplyShadow();
};

}  // namespace hatch
