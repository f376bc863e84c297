#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetChecker.h"
#include "platform/log/Log.h"
#include "tests/creatures/CreatureFixture.h"
#include "tests/support/TempDir.h"

namespace hatch::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Creature and organ templates missing what bodies need, each named by file, object and
// field, with what to do about it.
TEST(BrokenCreatures, TheCheckNamesTheFileTheObjectAndTheField) {
  hatch::test::TempDir dir;
  dir.Write("scene.json", R"({"objects": []})");
  dir.Write("organs/leg.json", R"({"name": "LegNoChain", "components": [{"type": "Leg",
      "fields": {"type": "Leg"}}]})");
  dir.Write("creatures/shapeless.json", R"({"name": "Shapeless", "components": [
      {"type": "Creature", "fields": {"id": "Shapeless"}}]})");
  dir.Write("creatures/overgrown.json", R"({"name": "Overgrown", "components": [
      {"type": "Creature", "fields": {"id": "Overgrown", "head": "#Head:Head",
       "chests": ["#Chest:Chest"], "tail": "#Tail:Tail",
       "evolves": ["@organs/leg", null], "evolvesCount": [1, 2]}}],
      "children": [{"name": "Head", "components": [{"type": "Head"}]},
                   {"name": "Chest", "components": [{"type": "Chest"}], "children": [
                     {"name": "Arm", "components": [{"type": "Leg", "fields": {"type": "Arm",
                      "hint": "#Chest/Arm/Knee", "anchor": "#Chest/Arm/Knee"}}], "children": [{"name": "Knee"}]}]},
                   {"name": "Tail", "components": [{"type": "Tail"}]}]})");
  dir.Write("creatures/lost.json", R"({"name": "Lost", "components": [
      {"type": "Creature", "fields": {"evolves": ["@organs/nope"]}}]})");
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  // One line per problem, as "file: path: field: message": the field is its own column.
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected = {
      "organs/leg.json: LegNoChain: Leg.ik: a limb needs an IK chain with count + 1 joints",
      "organs/leg.json: LegNoChain: Leg.hint: must name a child of the limb",
      "organs/leg.json: LegNoChain: Leg.foot: must name a child of the limb",
      "creatures/shapeless.json: Shapeless: Creature.head: a body needs a head; name its Head",
      "creatures/shapeless.json: Shapeless: Creature.chests: a body needs a chest",
      "creatures/overgrown.json: Overgrown: Creature.evolves[1]: names no organ template",
      "creatures/overgrown.json: Overgrown: Creature.evolvesCount: the stages add up to 3 steps "
      "but evolves lists 2",
      "creatures/overgrown.json: Overgrown: Creature.evolvesCount[1]: stage 1 has 2 steps, so a "
      "wave of its worlds would have no enemy; give it at least 3",
      "creatures/overgrown.json: Overgrown/Chest/Arm: Leg.ik: a limb needs an IK chain",
      "creatures/overgrown.json: Overgrown/Chest/Arm: Leg.foot: must name a child of the limb",
      "creatures/lost.json: Lost: Creature.evolves[0]",
  };
  for (const std::string& e : expected) EXPECT_THAT(lines, Contains(StartsWith(e))) << out.str();
  // The limb that names its hint and anchor is not told about them.
  EXPECT_THAT(lines, Not(Contains(HasSubstr("Arm: Leg.hint")))) << out.str();
}

using DegradedCreature = CreatureFixture;

// At run time a broken body logs and plays on: steps that name nothing are skipped, a body
// without a head neither scans nor nods, stages past the list are ignored.
TEST_F(DegradedCreature, PlaysOnWithoutItsHeadAndWithHolesInItsSteps) {
  LogCapture log;
  Character* a = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 5);
  Creature& body = *a->creature;
  body.evolves[1] = nullptr;
  body.evolvesCount = {3, 4, 50};
  body.StartEvolve(3, 2);
  EXPECT_EQ(body.index, static_cast<int>(body.evolves.size()));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Newt: Creature: evolves[1]: names no organ "
                           "template; the step is skipped"));
  Character* b = Spawn("croc", Team::Enemy, Vec3(101.f, 0.f, 0.f), 1);
  body.head = nullptr;
  a->Toggle(true);
  a->direction = Vec3(1.f, 0.f, 0.f);
  Frames(30);
  EXPECT_FALSE(a->TryAttack(*b));
  a->level->Add(1);
  a->Kill();
  EXPECT_FALSE(a->alive);
}

}  // namespace
}  // namespace hatch::testing
