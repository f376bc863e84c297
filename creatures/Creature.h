#pragma once
// `Creature`: the body of a character, a chain of organs assembled from templates: a head,
// chests linked front to back (each may carry a pair of limbs) and a tail behind the last
// chest. It grows with the character's progress and evolves: each step takes the next
// organ template of `evolves` and grafts it, or swaps every organ of that kind for it.
// Steps come in stages (`evolvesCount`); the stage won per kind is stored under `id`.
//
//   creature->Initialize(character);
//   creature->StartEvolve(creature->stage(), 0);  // the organs of every stage already won
//   creature->Evolve(true);                       // one more step, with punch and glow
//
// Sections of Creature.cpp: wiring · growth · stages · evolution · organ lists · limbs.
#include <string>
#include <vector>

#include "creatures/Chest.h"
#include "creatures/Head.h"
#include "creatures/Organ.h"
#include "creatures/Tail.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace hatch {

class Character;

class Creature : public Component {
  HATCH_COMPONENT(Creature, Component)

 public:
  std::string id;  // authored; the kind's key in the save
  int index = 0;   // steps applied so far
  float speedMin = 4.f;
  float speedMax = 8.f;
  float speed = 3.f;
  float scaleMin = 0.5f;
  float scaleMax = 1.5f;
  float scale = 0.5f;
  float swing = 0.2f;
  float swingWithLegs = 0.2f;  // authored; replaces swing once legs have grown
  float swingSpeed = 2.f;
  float turnSpeed = 360.f;
  float stepShift = 0.4f;
  std::vector<Ref<Organ>> evolves;  // authored: the ordered steps
  std::vector<int> evolvesCount;    // authored: steps per stage
  Event<> onEvolve;
  Ref<Head> head;
  std::vector<Ref<Chest>> chests;
  Ref<Tail> tail;
  std::vector<Ref<Organ>> organs;  // every organ in use, in order of attachment
  std::vector<Ref<MeshRenderer>> models;
  int legPairs = 1;  // authored: chests expected to carry legs
  Ref<Character> character;
  std::vector<Ref<Organ>> attackOrgans;

  int stage() const;
  void SetStage(int value);
  // Highest selectable stage; when never stored, the stage itself, except 3 at stage 2.
  int stageMax() const;
  void SetStageMax(int value);
  int enemiesCount() const;

  void Awake() override;
  void Initialize(Character* owner);
  void SetProgress(float progress);
  void StartEvolve(int startStage, int evolve);
  void Evolve(bool hasEffect);
  void NextStage();
  void MaxStage();
  Organ* GetAttackOrgan() const;
  Organ* GetOrgan(OrganType type) const;
  // The last chest (searching from the back) whose next is `next`; none = the chain's end.
  Chest* GetChest(const Chest* next) const;
  virtual void AddOrgan(const Organ& templ);
  void ReplaceOrgan(const Organ& templ);
  void UseOrgan(Organ& organ);
  void AdjustLegs();
  void UpdateAttackOrgans();

 private:
  Chest* FirstChest() const;
};

}  // namespace hatch
