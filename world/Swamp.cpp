/*
 * Slows characters through the enter and exit events it subscribes to on waking. Overlapping
 * swamps share one `slowFactor` per character, so it is written only when the sensor's swamp count
 * reaches one on entry or zero on leaving.
 */
#include "world/Swamp.h"

#include <algorithm>

#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "creatures/Detect.h"
#include "creatures/Head.h"

namespace hatch {

HATCH_REGISTER(Swamp, [](auto& f) { f("slow", &Swamp::slow); })

namespace {

// Swamps the character's sensor holds now.
int SwampsAround(const Character& character) {
  // Without a creature, head or sensor the count is zero.
  const Creature* creature = character.creature.get();
  const Detect* detect = creature && creature->head ? creature->head->detect.get() : nullptr;
  if (!detect) return 0;
  return static_cast<int>(std::count_if(
      detect->entities.begin(), detect->entities.end(),
      [](const Ref<Entity>& entity) { return dynamic_cast<const Swamp*>(entity.get()); }));
}

}  // namespace

void Swamp::Awake() {
  onEnter.AddListener([this](Character* c) { OnCreatureEnter(c); }, this);
  onExit.AddListener([this](Character* c) { OnCreatureExit(c); }, this);
  Item::Awake();
}

void Swamp::OnCreatureEnter(Character* character) {
  if (!character) return;
  inside_.push_back(character);
  // With two or more swamps held, the factor set by the earlier one stays.
  if (SwampsAround(*character) == 1) character->slowFactor = slow;
}

void Swamp::OnCreatureExit(Character* character) {
  if (!character) return;
  std::erase(inside_, Ref<Character>(character));
  if (SwampsAround(*character) == 0) character->slowFactor = 1.f;
}

// Clearing drops the swamp from every sensor without an exit: the ones inside leave it here.
void Swamp::Clear() {
  // The list is taken out before the base clear, and the recount comes after it; counted earlier,
  // this swamp could still keep its characters slowed.
  const std::vector<Ref<Character>> inside = std::move(inside_);
  inside_.clear();
  Item::Clear();
  for (const Ref<Character>& character : inside)
    if (character && SwampsAround(*character) == 0) character->slowFactor = 1.f;
}

// A swamp stands for good.
void Swamp::TakeDamage(Character*, const Vec3&) {}
void Swamp::Kill(Character*) {}

}  // namespace hatch
