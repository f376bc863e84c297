#pragma once
// `HudClearance`: keeps a world-space badge from passing under the HUD's top band: the world
// caption, the two wallets and the settings gear. Every frame, once the camera has moved, it
// measures where `back` lands on the screen with `face` at its authored place; when that
// reaches up into the columns of one of those parts above its bottom edge (less `margin`), it
// lowers `face` in the badge's own plane just far enough to clear them all, and otherwise
// leaves `face` where it was authored. The badge's own transform (its height and turn tweens)
// is never touched: only `face`, the child holding what is drawn, moves, and with it by as
// much each of `riders`, parts authored beside it that must keep their place against it.
//
// The player's badge carries one: right after the hatch the camera is still close, and the
// badge would otherwise slide down from behind the caption while the camera pulls back.
//
//   {"type": "HudClearance", "fields": {"face": "#Level/Face",
//                                       "back": "#Level/Face/Back:SpriteRenderer",
//                                       "riders": ["#Level/Above"]}}
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hatch {

class Camera;

class HudClearance : public Component {
  HATCH_COMPONENT(HudClearance, Component)

 public:
  // Authored.
  Ref<Transform> face;                 // moved down; a child of the badge
  Ref<SpriteRenderer> back;            // the drawn rectangle that must clear the band, under `face`
  float margin = 16.f;                 // the gap kept under the band, in HUD canvas units
  std::vector<Ref<Transform>> riders;  // lowered with `face`; children of the badge too

  void Awake() override;
  void OnDisable() override;
  // Late: the camera rig, enabled before any badge is shown, has moved by then.
  void LateUpdate() override;

 private:
  // How far `face` must go down (in its parent's units) for `back` to clear the band as the
  // camera shows it; 0 when it clears it already or no HUD is on the screen.
  float Drop(const Camera& camera) const;
  // Puts `face` and the riders `drop` below their authored places.
  void Lower(float drop);

  Vec3 rest_{0.f};                // the face's authored local position
  std::vector<Vec3> ridersRest_;  // the riders', in their order
  float lowered_ = 0.f;           // how far they are down now
};

}  // namespace hatch
