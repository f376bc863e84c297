#pragma once
// `Chest`: a body segment of the chain. Chests link front to back through `next`; each may
// carry a mirrored pair of limbs (legs or arms, by `legType`), and the last one leads the
// tail. Evolution grafts chests, limbs and tails through it.
//
//   chest->AddChest(*chestTemplate);  // a new chest behind this one, the old next behind it
//   chest->AddLegs(*legTemplate);     // right unmirrored, left mirrored, each other's opposite
#include "creatures/OrganType.h"
#include "creatures/Segment.h"
#include "platform/physics/SphereCollider.h"

namespace hatch {

class Leg;
class Tail;

class Chest : public Segment {
  HATCH_COMPONENT(Chest, Segment)

 public:
  Ref<SphereCollider> sphere;
  Ref<Chest> next;  // the chest behind, or none
  Ref<Leg> right;
  Ref<Leg> left;
  float nextShift = 0.75f;  // distance to the next chest or the tail
  OrganType legType = OrganType::Leg;
  float legShift = 0.75f;  // sideways offset of each limb
  float legHeight = 0.5f;  // how far legs raise the body

  bool useLegs() const { return static_cast<bool>(right); }

  Organ* Replace(const Organ& templ) override;
  void AddChest(const Chest& templ);
  void AddLegs(const Leg& templ);
  void AddTail(const Tail& templ);
};

}  // namespace hatch
