/*
 * Turns an ordered list of organ templates into a living body and keeps its organ lists in step.
 * Evolve takes the template at index, swaps the organs of that type if the body has one and grafts
 * new ones otherwise, then refreshes the attack organs and announces the change. The organs list
 * is the base for the lookups: its order decides which chest counts as first and which organ
 * stands for its type. Initialize must run before any evolution, because it sets the character
 * that new organs are bound to. Stage numbers live in Data, not in the body, so they outlast it.
 */
#include "creatures/Creature.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/Data.h"
#include "creatures/Character.h"
#include "creatures/Leg.h"
#include "platform/assets/AuthoredProblem.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Creature, [](auto& f) {
  f("id", &Creature::id)("index", &Creature::index)("speedMin", &Creature::speedMin)(
      "speedMax", &Creature::speedMax)("speed", &Creature::speed)("scaleMin", &Creature::scaleMin)(
      "scaleMax", &Creature::scaleMax)("scale", &Creature::scale)("swing", &Creature::swing)(
      "swingWithLegs", &Creature::swingWithLegs)("swingSpeed", &Creature::swingSpeed)(
      "turnSpeed", &Creature::turnSpeed)("stepShift", &Creature::stepShift)(
      "evolves", &Creature::evolves)("evolvesCount", &Creature::evolvesCount)(
      "head", &Creature::head)("chests", &Creature::chests)("tail", &Creature::tail)(
      "organs", &Creature::organs)("legPairs", &Creature::legPairs);
})

// ---- wiring -----------------------------------------------------------------------

void Creature::Awake() {
  // What a body needs before it can live and evolve; each message says how to mend it.
  if (!head) ReportAuthored(*this, "head", "a body needs a head; name its Head organ here");
  if (chests.empty() || !chests.front())
    ReportAuthored(*this, "chests", "a body needs a chest; list its first Chest organ here");
  bool growsChests = false;
  for (std::size_t i = 0; i < evolves.size(); ++i) {
    if (!evolves[i])
      ReportAuthored(*this, "evolves[" + std::to_string(i) + "]",
                     "names no organ template; give \"@creatures/organs/<name>\"");
    else if (evolves[i]->type == OrganType::Chest)
      growsChests = true;
  }
  // Stages consume evolves in sequence: counts of 3 and 4 need at least 7 templates. Extra
  // templates are allowed.
  const int steps = std::accumulate(evolvesCount.begin(), evolvesCount.end(), 0);
  if (steps > static_cast<int>(evolves.size()))
    ReportAuthored(*this, "evolvesCount",
                   "the stages add up to " + std::to_string(steps) + " steps but evolves lists " +
                       std::to_string(evolves.size()) + "; shorten a stage or add organs");
  // Each step of a stage is an enemy to eat, split over three waves.
  for (std::size_t s = 0; s < evolvesCount.size(); ++s)
    if (evolvesCount[s] < 3)
      ReportAuthored(*this, "evolvesCount[" + std::to_string(s) + "]",
                     "stage " + std::to_string(s) + " has " + std::to_string(evolvesCount[s]) +
                         " steps, so a wave of its worlds would have no enemy; give it at least 3");
  if (growsChests && !tail)
    ReportAuthored(*this, "tail", "chests grow from the tail's end; give the body a Tail organ");
  for (std::size_t i = 0; i < organs.size(); ++i)
    if (!organs[i])
      ReportAuthored(*this, "organs[" + std::to_string(i) + "]", "names no organ of this body");
}

// Binds the authored organs to their owner. Empty slots are erased first because the loop
// dereferences each one, and models and attackOrgans are rebuilt from nothing, so a repeated call
// does not double them.
void Creature::Initialize(Character* owner) {
  character = owner;
  attackOrgans.clear();
  models.clear();
  std::erase_if(organs, [](const Ref<Organ>& organ) { return !organ; });
  for (const Ref<Organ>& organ : organs) {
    models.insert(models.end(), organ->models.begin(), organ->models.end());
    organ->Use(owner);
    if (auto* segment = dynamic_cast<Segment*>(organ.get()); segment && segment->connect)
      segment->Connect(*segment->connect);
  }
  UpdateAttackOrgans();
}

// ---- growth -----------------------------------------------------------------------

void Creature::SetProgress(float progress) {
  // Progress outside 0 to 1 is clamped, so a character's initial -1 gives the minimum values. With
  // speeds 4 to 8 and scales 0.5 to 1.5, progress 0.5 gives speed 6 and scale 1.
  const float p = std::clamp(progress, 0.f, 1.f);
  speed = speedMin + p * (speedMax - speedMin);
  scale = scaleMin + p * (scaleMax - scaleMin);
  // The running scale tween is stopped so that two do not drive the same transform. The scale
  // field already holds the final value while the visible size takes half a second to reach it.
  Tweens::Kill(&transform());
  Tweens::Scale(transform(), scale, 0.5f).SetEase(Ease::OutBack);
}

// ---- stages -----------------------------------------------------------------------

int Creature::stage() const {
  return Data::Get(id, 0);
}

void Creature::SetStage(int value) {
  Data::Set(id, value);
}

int Creature::stageMax() const {
  const int current = stage();
  return Data::Get(id + "Max", current == 2 ? 3 : current);
}

void Creature::SetStageMax(int value) {
  Data::Set(id + "Max", value);
}

// A stage past the end repeats the last count: with counts 3 and 5, stages 1 and 2 both give 5. An
// empty list gives 0.
int Creature::enemiesCount() const {
  if (evolvesCount.empty()) return 0;
  const int s = stage();
  return s >= 0 && s < static_cast<int>(evolvesCount.size()) ? evolvesCount[s]
                                                             : evolvesCount.back();
}

void Creature::NextStage() {
  // The stage may reach evolvesCount.size(), which means every stage is won, but goes no further.
  if (stage() >= static_cast<int>(evolvesCount.size())) return;
  SetStage(stage() + 1);
  SetStageMax(stageMax() + 1);
}

void Creature::MaxStage() {
  const int stages = static_cast<int>(evolvesCount.size());
  SetStage(stages);
  SetStageMax(stages);
}

// ---- evolution --------------------------------------------------------------------

void Creature::StartEvolve(int startStage, int evolve) {
  for (int s = 0; s < startStage && s < static_cast<int>(evolvesCount.size()); ++s)
    for (int i = 0; i < evolvesCount[s]; ++i) Evolve(false);
  for (int i = 0; i < evolve; ++i) Evolve(false);
}

void Creature::Evolve(bool hasEffect) {
  if (index >= static_cast<int>(evolves.size())) return;
  const Organ* templ = evolves[index].get();
  // The index moves on before the template is checked, so an empty step is passed over once
  // instead of blocking all later ones.
  ++index;
  if (!templ) {
    Log::Error(gameObject().name + ": Creature: evolves[" + std::to_string(index - 1) +
               "]: names no organ template; the step is skipped");
    return;
  }
  if (GetOrgan(templ->type))
    ReplaceOrgan(*templ);
  else
    AddOrgan(*templ);
  // New legs change the gait: the body takes the swing meant for legs, and the fresh limbs need
  // their step offsets set, after a swap as much as after a first graft.
  if (templ->type == OrganType::Leg) {
    swing = swingWithLegs;
    AdjustLegs();
  }
  // Must follow the graft or swap, or attackOrgans would still list replaced organs when onEvolve
  // listeners run.
  UpdateAttackOrgans();
  if (hasEffect)
    for (const Ref<Organ>& organ : organs)
      if (organ && organ->type == templ->type) organ->Evolve();
  onEvolve.Invoke();
}

void Creature::AddOrgan(const Organ& templ) {
  switch (templ.type) {
    case OrganType::Chest: {
      const auto* chest = dynamic_cast<const Chest*>(&templ);
      // The end of the chain is the chest with no next. It has to be found before AddChest, which
      // gives it one; last->next is then the new chest, and the tail is moved to follow it.
      Chest* last = GetChest(nullptr);
      if (!chest || !last) return;
      last->AddChest(*chest);
      UseOrgan(*last->next);
      if (tail) tail->connect = &last->next->transform();
      return;
    }
    case OrganType::Leg:
    case OrganType::Arm: {
      const auto* limb = dynamic_cast<const Leg*>(&templ);
      if (!limb) return;
      for (Chest* chest = FirstChest(); chest; chest = chest->next.get()) {
        // Only chests whose legType matches get limbs, so one step may add several pairs: two
        // matching chests in a chain of three gain four limbs.
        if (chest->legType != templ.type) continue;
        chest->AddLegs(*limb);
        UseOrgan(*chest->left);
        UseOrgan(*chest->right);
      }
      return;
    }
    case OrganType::Tail: {
      const auto* tailTemplate = dynamic_cast<const Tail*>(&templ);
      Chest* last = GetChest(nullptr);
      if (!tailTemplate || !last) return;
      last->AddTail(*tailTemplate);
      // AddTail stores the new tail through the character's body, so it is read back here rather
      // than returned.
      if (tail) UseOrgan(*tail);
      return;
    }
    case OrganType::Horn: {
      const auto* horn = dynamic_cast<const Horn*>(&templ);
      if (!horn || !head) return;
      head->AddHorns(*horn);
      for (const Ref<Horn>& grown : head->horns)
        if (grown) UseOrgan(*grown);
      return;
    }
    case OrganType::Head:
    case OrganType::Neck:
      return;
  }
}

void Creature::ReplaceOrgan(const Organ& templ) {
  // The loop holds references into organs, so nothing called from it may add to that list.
  for (Ref<Organ>& slot : organs) {
    Organ* old = slot.get();
    if (!old || old->type != templ.type) continue;
    Organ* fresh = old->Replace(templ);
    if (!fresh) continue;
    fresh->Use(character.get());
    // The old organ's renderers leave models before the new ones join, which keeps the list to
    // what the body wears.
    std::erase_if(models, [&](const Ref<MeshRenderer>& model) {
      return std::find(old->models.begin(), old->models.end(), model) != old->models.end();
    });
    models.insert(models.end(), fresh->models.begin(), fresh->models.end());
    for (Ref<Chest>& chest : chests)
      if (chest.get() == old) chest = static_cast<Chest*>(fresh);
    // The slot is updated before the next organ is replaced. When a second chest is swapped,
    // GetChest must find the new first chest in organs, since that is the one whose next names it.
    slot = fresh;
  }
}

// Appends at the end, which keeps organs in order of attachment; the chest lookups rely on this.
void Creature::UseOrgan(Organ& organ) {
  organs.emplace_back(&organ);
  models.insert(models.end(), organ.models.begin(), organ.models.end());
  organ.Use(character.get());
}

// ---- organ lists ------------------------------------------------------------------

Organ* Creature::GetAttackOrgan() const {
  if (attackOrgans.empty()) return nullptr;
  // The pick is used directly as an index, so Range must exclude its upper bound. Null is returned
  // when nothing can attack.
  const int pick = Device::Current().random->Range(0, static_cast<int>(attackOrgans.size()));
  return attackOrgans[pick].get();
}

Organ* Creature::GetOrgan(OrganType type) const {
  for (const Ref<Organ>& organ : organs)
    if (organ && organ->type == type) return organ.get();
  return nullptr;
}

Chest* Creature::GetChest(const Chest* next) const {
  for (auto it = organs.rbegin(); it != organs.rend(); ++it)
    if (auto* chest = dynamic_cast<Chest*>(it->get()); chest && chest->next.get() == next)
      return chest;
  return nullptr;
}

Chest* Creature::FirstChest() const {
  for (const Ref<Organ>& organ : organs)
    if (organ && organ->type == OrganType::Chest)
      if (auto* chest = dynamic_cast<Chest*>(organ.get())) return chest;
  return nullptr;
}

// At most four candidates: the head, one horn even if there are several, and the two limbs of the
// first chest, legs or arms alike. Limbs further back do not attack.
void Creature::UpdateAttackOrgans() {
  attackOrgans.clear();
  if (head) attackOrgans.emplace_back(head.get());
  if (Organ* horn = GetOrgan(OrganType::Horn)) attackOrgans.emplace_back(horn);
  if (Chest* front = FirstChest(); front && front->useLegs()) {
    attackOrgans.emplace_back(front->left.get());
    attackOrgans.emplace_back(front->right.get());
  }
}

// ---- limbs ------------------------------------------------------------------------

void Creature::AdjustLegs() {
  int k = 0;
  // At least 1, so that a legPairs of 0 cannot divide by zero.
  const float pairs = static_cast<float>(std::max(legPairs, 1));
  for (Chest* chest = FirstChest(); chest; chest = chest->next.get()) {
    if (!chest->useLegs() || chest->legType != OrganType::Leg) continue;
    // Spreads the pairs evenly around zero so that they step out of phase. With stepShift 0.4 and
    // two pairs the offsets are 0.4 and -0.4; with three, about 0.53, 0 and -0.53; a single pair
    // gets 0. The spread is centred only when legPairs equals the number of chests with legs, as k
    // counts just those.
    const float shift = stepShift * -4.f * (static_cast<float>(k) - (pairs - 1.f) / 2.f) / pairs;
    for (Leg* limb : {chest->left.get(), chest->right.get()})
      if (limb) limb->SetStepShift(shift);
    ++k;
  }
}

}  // namespace hatch
