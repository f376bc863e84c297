// The biome strip of the upgrade screen against a game's list of world templates.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Game.h"
#include "hud/WorldProgressBar.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "world/World.h"

namespace hatch {
namespace {

// The three colours differ pairwise, so comparing a dot with one of them tells its state without
// doubt.
const Color kPassed{0.f, 1.f, 0.f, 1.f}, kCurrent{1.f, 1.f, 0.f, 1.f}, kNext{0.5f, 0.5f, 0.5f, 1.f};
constexpr auto F = WorldBiom::Field, D = WorldBiom::Desert, S = WorldBiom::Steppe,
               J = WorldBiom::Jungle;

class WorldProgressBarTest : public ::testing::Test {
 protected:
  WorldProgressBarTest() {
    // Data is reached through static calls, so its caches are dropped before the game is created
    // and again in the destructor; a world counter left by one test could otherwise reach the
    // next.
    Data::ForgetCaches();
    game = GameObject::Create("Game")->AddComponent<Game>();
    rt.Step();  // started with no worlds: nothing is built

    GameObject* strip = GameObject::Create("Progress");
    bar = strip->AddComponent<WorldProgressBar>();
    auto image = [strip](const char* name) {
      return GameObject::Create(name, &strip->transform())->AddComponent<Image>();
    };
    bar->currentBiomIcon = image("Current");
    bar->nextBiomIcon = image("Next");
    bar->nextBiomBack = image("NextBack");
    bar->nextCreatureIcon = image("Creature");
    // The creature's box is a rectangle on the icon's own object, so switching that object off
    // hides the icon with it.
    bar->nextCreature = bar->nextCreatureIcon->gameObject().AddComponent<RectTransform>();
    for (const char* name : {"Stage0", "Stage1", "Stage2"}) bar->biomStages.push_back(image(name));
    bar->passedStage = kPassed;
    bar->currentStage = kCurrent;
    bar->nextStage = kNext;
    bar->field = "field";
    bar->desert = "desert";
    bar->steppe = "steppe";
    bar->jungle = "jungle";
    bar->swamp = "swamp";
    bar->defaultIcon = "default";
  }
  ~WorldProgressBarTest() override { Data::ForgetCaches(); }

  // Replaces the template list with one inactive object per entry, in order, so a repeated biome
  // still gives separate worlds. Objects from an earlier call stay in the scene but are no longer
  // listed.
  void SetWorlds(const std::vector<WorldBiom>& bioms) {
    game->worldTemplates.clear();
    for (WorldBiom biom : bioms) {
      GameObject* object = GameObject::Create("World");
      object->SetActive(false);  // a template: never woken
      World* world = object->AddComponent<World>();
      world->biom = biom;
      game->worldTemplates.push_back(world);
    }
  }
  // One slot in the collection, opening for sale at `unlockWorld`.
  void SetCollection(int unlockWorld) {
    // Each call builds a new collection and points the game at it; the earlier one is left in the
    // scene, unreferenced by the game.
    GameObject* object = GameObject::Create("Creatures");
    auto* collection = object->AddComponent<Creatures>();
    auto* slot = GameObject::Create("Slot", &object->transform())->AddComponent<CreatureButton>();
    slot->icons = {"lizard", "lizard grown"};
    slot->unlockWorld = unlockWorld;
    collection->creatures.push_back(slot);
    game->creatures = collection;
  }
  std::array<Color, 3> dots() const {
    return {bar->biomStages[0]->color, bar->biomStages[1]->color, bar->biomStages[2]->color};
  }

  // Members are built from top to bottom and destroyed in reverse. The scope refers to the store,
  // so the store comes first, and the runtime must exist before the constructor body creates
  // objects and steps it.
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  Game* game = nullptr;
  WorldProgressBar* bar = nullptr;
};

TEST_F(WorldProgressBarTest, IconsAndDotsFollowTheNextChangeOfBiome) {
  // The distance to the next biome picks the current dot, at 3 minus that distance. From world 0
  // the desert is two away, so dot 1 is current and dot 0 passed; from world 1 it is one away, so
  // dot 2 is current; from world 2 the steppe is three away, so dot 0 is current.
  const std::vector<WorldBiom> ring{F, F, D, D, D, S};
  const struct {
    const char* name;
    std::vector<WorldBiom> bioms;
    // The counter may run past the list and wraps by its length: 7 with six templates gives index
    // 1, and 4 with a single template gives 0.
    int world;  // the stored counter
    int index;  // its template
    const char *current, *next;
    std::array<Color, 3> dots;
  } cases[] = {
      {"two worlds before the change", ring, 0, 0, "field", "desert", {kPassed, kCurrent, kNext}},
      {"the change right after", ring, 1, 1, "field", "desert", {kPassed, kPassed, kCurrent}},
      {"three worlds before", ring, 2, 2, "desert", "steppe", {kCurrent, kNext, kNext}},
      {"around the end of the list", ring, 5, 5, "steppe", "field", {kPassed, kPassed, kCurrent}},
      {"a later lap", ring, 7, 1, "field", "desert", {kPassed, kPassed, kCurrent}},
      {"an unknown biome",
       {static_cast<WorldBiom>(7), F},
       0,
       0,
       "default",
       "field",
       {kPassed, kPassed, kCurrent}},
      // Nowhere else to go: the search ends on this world's biome.
      {"one biome only", {J, J}, 2, 0, "jungle", "jungle", {kCurrent, kNext, kNext}},
      {"a single world", {S}, 4, 0, "steppe", "steppe", {kCurrent, kNext, kNext}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorlds(c.bioms);
    Data::SetWorld(c.world);
    // The background starts in a wrong colour, so finding kNext afterwards proves that SetProgress
    // painted it, in this case and not in an earlier one.
    bar->nextBiomBack->color = kPassed;
    bar->SetProgress();
    EXPECT_EQ(bar->worldIndex(), c.index);
    EXPECT_EQ(bar->currentBiomIcon->sprite, c.current);
    EXPECT_EQ(bar->nextBiomIcon->sprite, c.next);
    EXPECT_EQ(bar->nextBiomBack->color, kNext);
    EXPECT_EQ(dots(), c.dots);
  }
}

TEST_F(WorldProgressBarTest, TheNextCreatureShowsItsIconOrItsBoxGoes) {
  SetWorlds({F, D});
  Data::SetWorld(3);
  SetCollection(5);  // two worlds away: next in line
  bar->SetProgress();
  EXPECT_EQ(bar->nextCreatureIcon->sprite, "lizard");
  EXPECT_TRUE(bar->nextCreature->gameObject().activeSelf());

  // From world 3 an unlock at 9 is six worlds away, too far to be next in line, so the box is
  // switched off. The later return to 5 leaves it off.
  SetCollection(9);
  bar->SetProgress();
  EXPECT_FALSE(bar->nextCreature->gameObject().activeSelf());
  SetCollection(5);
  bar->SetProgress();
  EXPECT_FALSE(bar->nextCreature->gameObject().activeSelf()) << "not brought back";
  EXPECT_EQ(bar->nextCreatureIcon->sprite, "lizard");
}

}  // namespace
}  // namespace hatch
