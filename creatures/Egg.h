#pragma once
// `Egg`: where the player's creature waits before each world. Its shell shows the Damage and
// Food upgrade levels as decorations (slots that appear, then change skin as levels rise),
// answers purchases with little punches, wobbles to invite play from the second world on,
// and on Hatch shakes, bursts into physical fragments and raises `onBreak`.
//
// Decorations: with n slots and k skins a track shows levels 1 to n × k + 1. Level 1 shows
// nothing; each level fills the next slot with skin 0; once every slot shows skin 0 the next
// level raises slot 0 to skin 1, and so on. Higher levels show the top one with a punch of
// every slot (Damage) or of the food group (Food).
//
// Hatch timeline (game time): burst and `onBreak` at 1 s, fragments shrink from 3 s, are
// gone at 5 s and are put back at their rest pose, inactive and kinematic, at 5.5 s; the
// intact shell (`model`) stays off until the next Show.
//
//   egg->Show(true);
//   egg->SetDamage(damageLevel);
//   egg->SetFood(foodLevel);
//   egg->onBreak.AddListener([this] { ShowCreature(); });
//   egg->Hatch();
//
// Authored data that is missing (no slots, no skins, a reference that resolves to nothing)
// shows less, never crashes.
#include <span>
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"

namespace hatch {

class Egg : public Component {
  HATCH_COMPONENT(Egg, Component)

 public:
  // The tracks' highest levels: reaching them exactly changes the skins without the punch.
  static constexpr int kDamageMax = 40;
  static constexpr int kFoodMax = 19;

  Ref<Transform> model;               // the intact egg
  std::vector<Ref<Rigidbody>> parts;  // shell fragments, inactive and kinematic until the burst
  Ref<Transform> foodsSection;        // the group holding the food decorations
  std::vector<Ref<MeshRenderer>> damages;      // damage slots, in fill order
  std::vector<Ref<MeshRenderer>> foods;        // food slots, in fill order
  std::vector<Ref<MeshRenderer>> damageSkins;  // one mesh per skin level of a damage slot
  std::vector<Ref<MeshRenderer>> foodSkins;    // the same for food slots
  Event<> onBreak;
  Sequence seq;                 // the hatch sequence
  std::vector<Vec3> positions;  // rest local positions of `parts`, taken on creation

  // Turns `model` on; the component is enabled when `active`.
  void Show(bool active);
  void SetDamage(int value);
  void SetFood(int value);
  // A purchase: a small punch of the shell, and from the second world on an endless wobble.
  void PunchScale();
  void Hatch();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Shows `value` on `slots` with `skins`; `max` is the track's highest level.
  static void Decorate(std::span<const Ref<MeshRenderer>> slots,
                       std::span<const Ref<MeshRenderer>> skins, int value, int max);
  void Burst(const Vec3& centre);
  void Shrink();
  void ResetParts();
};

}  // namespace hatch
