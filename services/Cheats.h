#pragma once
// `Cheats`: the developers' panel for trying the game. Keyboard shortcuts work whenever a
// keyboard is attached; the menu of buttons (a DebugMenu window over the game) is revealed by
// tapping the hidden spot `maxCounter` times, and only where `showInBuild` is set. Showing
// the menu pauses the game and hiding it unpauses; the L key toggles it without pausing. Once
// revealed, one tap reveals it again. The frame-rate counter is a window of its own.
//
//   R retry · D day + 1 · M +10000 money · G +10 gems · F food · C reset progress · L menu
//   E evolve · N next world · B previous world · U next stage · Q/W previous/next creature
//   Space play
//
//   cheats->showInBuild = true;   // the app does this for --debug-panel and developer builds
//   for (int i = 0; i < 10; ++i) cheats->Show();  // the tenth tap opens the menu
//
// Back at world 0 stays at world 0 (the game never stores a world below 0).
#include <string>

#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace hatch {

class Cheats : public Behaviour {
  HATCH_COMPONENT(Cheats, Behaviour)

 public:
  static constexpr int kZoomMin = 1, kZoomMax = 50;

  Ref<Button> spot;          // authored: the hidden spot; each tap is Show()
  Ref<Canvas> hud;           // authored: the in-game HUD, shown only when creative mode is off
  bool menuShown = false;    // the panel of buttons
  std::string fps;           // the frame-rate counter's text
  bool fpsShown = false;     // whether the counter is shown
  std::string creative;      // "Creative on" / "Creative off"
  std::string ads;           // "Ads on" / "Ads off"
  std::string setSpeed;      // "normal speed", "1.5x speed" or "2x speed"
  std::string eyesLabel;     // "new eyes" / "old eyes": the style the button gives
  std::string groupLabel;    // "A/B Group {0}"
  int maxCounter = 10;       // authored: taps on the spot that reveal the menu; 1 after the first
  int zoomSize = 1;          // the lens the size buttons set, kZoomMin..kZoomMax
  bool showInBuild = false;  // authored: whether the menu can be revealed at all
  int counter = 0;           // taps counted so far
  int speed = 0;             // the speed index last chosen here: 0, 1 or 2
  bool oldEyes = false;      // the eye style last chosen here

  // The hidden spot: one tap more; the menu shows (and the game pauses) on the maxCounter-th.
  void Show();
  void Hide();
  void Fps();
  void Day();
  void Retry();
  void ResetProgress();
  void Money(int amount);
  void Gem(int amount);
  // The player's level + the world's maxLevel / 8.
  void AddFood();
  void Evolve();
  void Next();
  void Back();
  void UnlockEvolution();
  // The stored creature one back (+1: one on), at stage 0, in a new try.
  void ChangeCreature(int step);
  void Play();
  // Flips creative mode: the HUD hides; advertisements go off with it.
  void Creative();
  void Ads();
  void SizeMinus();
  void SizePlus();
  // 1x → 1.5x → 2x → 1x, stored and applied.
  void ChangeSpeed();
  void UnlockAllCreatures();
  void SetEyes();
  void ToggleGroup();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Shortcuts();
  void DrawMenu();
  void SetZoomSize(int size);
};

}  // namespace hatch
