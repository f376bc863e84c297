#pragma once
// `Level`: the badge above a character and the holder of its level. Other components read
// and change the level through it; every change raises `onChange` with the delta asked for,
// even where the level stopped at 1 (0 for Set).
//
//   level->Add(-10);  // level 3 becomes 1; the delta text reads "-10"
#include "hud/DeltaText.h"
#include "platform/math/Types.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace hatch {

class Level : public Component {
  HATCH_COMPONENT(Level, Component)

 public:
  // Authored.
  Ref<SpriteRenderer> back;  // its colour tells whether the character is weaker than the player
  Ref<WorldText> valueLabel;
  Ref<WorldText> label;  // the caption
  Ref<DeltaText> deltaLabel;
  Color lesser{0.36f, 0.72f, 0.33f, 1.f};   // at or below the player's level
  Color greater{0.86f, 0.27f, 0.22f, 1.f};  // above the player's level

  Event<int> onChange;

  int value() const { return value_; }

  void Set(int level);
  // Never leaves the level below 1; the delta text shows `delta` as asked.
  void Add(int delta);
  void SetColor(bool isLesser);
  // Moves the badge to local Y `height` over 0.5 s.
  void SetHeight(float height);
  // Turns the badge to local Y angle `angle`, over 0.5 s when `animate`.
  void Flip(float angle, bool animate);
  void Show();
  void Hide();

  void Awake() override;
  void OnDisable() override;

 private:
  void ShowValue();

  int value_ = 1;
};

}  // namespace hatch
