/*
 * Rebuilds the links between chests, limbs and tail when an organ is grafted or swapped. Each
 * operation takes a new organ under this chest's parent, then ties it to its neighbours through
 * Connect or their connect pointers. The body and the physics root are reached through the organ's
 * character; without one, the parts are still linked, but no tail is recorded in the body and the
 * root is not raised. Entering new organs in the body's lists is left to Creature.
 */
#include "creatures/Chest.h"

#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "creatures/Leg.h"
#include "creatures/Tail.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Chest, [](auto& f) {
  f("sphere", &Chest::sphere)("next", &Chest::next)("right", &Chest::right)("left", &Chest::left)(
      "nextShift", &Chest::nextShift)("legType", &Chest::legType)("legShift", &Chest::legShift)(
      "legHeight", &Chest::legHeight);
})

namespace {

Creature* BodyOf(const Organ& organ) {
  return organ.character ? organ.character->creature.get() : nullptr;
}

}  // namespace

Organ* Chest::Replace(const Organ& templ) {
  const auto* chestTemplate = dynamic_cast<const Chest*>(&templ);
  if (!chestTemplate) return Organ::Replace(templ);
  auto* fresh = static_cast<Chest*>(TakeOrgan(*chestTemplate, transform().parent()));
  fresh->transform().SetLocalScale(transform().localScale());
  fresh->transform().SetLocalPosition(transform().localPosition());
  fresh->transform().SetLocalEulerAngles(transform().localEulerAngles());
  fresh->legType = legType;
  Creature* body = BodyOf(*this);
  // Whatever trailed the old chest must trail the new one: the next chest or, behind the last
  // chest, the tail.
  if (next) {
    fresh->next = next;
    next->connect = &fresh->transform();
  } else if (body && body->tail) {
    body->tail->connect = &fresh->transform();
  }
  // GetChest finds the front neighbour by its next pointer, which must still name this chest here.
  // Without such a neighbour, the new chest follows the parent transform.
  Chest* front = body ? body->GetChest(this) : nullptr;
  if (front) {
    front->next = fresh;
    fresh->Connect(front->transform(), positionDelta, forwardDelta);
  } else if (Transform* parent = transform().parent()) {
    fresh->Connect(*parent, positionDelta, forwardDelta);
  }
  if (useLegs()) {
    fresh->left = left;
    fresh->right = right;
    for (Leg* limb : {left.get(), right.get()}) {
      if (!limb) continue;
      limb->segment = fresh;
      limb->connect = &fresh->transform();
    }
    if (fresh->sphere) fresh->sphere->SetCenter(Vec3(0.f, -legHeight, 0.f));
  } else {
    fresh->left = nullptr;
    fresh->right = nullptr;
  }
  // The old chest gives up its links before it is parked, since the limbs and the next chest now
  // belong to fresh.
  left = nullptr;
  right = nullptr;
  next = nullptr;
  ParkOrgan(*this);
  return fresh;
}

void Chest::AddChest(const Chest& templ) {
  auto* added = static_cast<Chest*>(TakeOrgan(templ, transform().parent()));
  const Vec3 behind(0.f, 0.f, -nextShift);
  // The old next now hangs from the added chest at that chest's own nextShift: with both at 0.75,
  // it trails this one by 1.5.
  if (next) {
    added->next = next;
    next->Connect(added->transform(), Vec3(0.f, 0.f, -added->nextShift), Vec3(0.f));
  }
  next = added;
  added->Connect(transform(), behind, Vec3(0.f));
}

void Chest::AddLegs(const Leg& templ) {
  auto* r = static_cast<Leg*>(TakeOrgan(templ, transform().parent()));
  r->segment = this;
  if (r->isMirrored) r->Mirror();
  r->Connect(transform(), Vec3(legShift, 0.f, 0.f), Vec3(0.f));
  auto* l = static_cast<Leg*>(TakeOrgan(templ, transform().parent()));
  l->segment = this;
  if (!l->isMirrored) l->Mirror();
  l->Connect(transform(), Vec3(-legShift, 0.f, 0.f), Vec3(0.f));
  r->opposite = l;
  l->opposite = r;
  right = r;
  left = l;
  // The lift is in world units, so it is scaled: legHeight 0.5 at scale 1.5 raises the root by
  // 0.75.
  if (Creature* body = BodyOf(*this); body && character->body) {
    Transform& root = character->body->transform();
    root.SetPosition(root.position() + Vec3(0.f, legHeight * body->scale, 0.f));
  }
  if (sphere) sphere->SetCenter(Vec3(0.f, -legHeight, 0.f));
}

void Chest::AddTail(const Tail& templ) {
  auto* added = static_cast<Tail*>(TakeOrgan(templ, transform().parent()));
  added->Connect(transform(), Vec3(0.f, 0.f, -nextShift), Vec3(0.f));
  if (Creature* body = BodyOf(*this)) body->tail = added;
}

}  // namespace hatch
