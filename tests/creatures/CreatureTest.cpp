/*
 * Grows creatures through their lists of organ steps and checks that the body, its stage counters
 * and the pool agree afterwards. Evolve applies the step at index and moves on, while StartEvolve
 * applies those of the earlier stages and some more in one call. ExpectConnected follows the links
 * from the body through the chests to the tail, looking at limbs, horns and models on the way.
 * Organs that a step replaces go to the pool, which creatures share, so one test also watches its
 * size over several generations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "core/Data.h"
#include "core/Pool.h"
#include "creatures/Leg.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tweens.h"
#include "tests/creatures/CreatureFixture.h"

namespace hatch::testing {
namespace {

using CreatureTest = CreatureFixture;

const Vec3 kFar(100.f, 0.f, 0.f);

// Compares addresses, so another copy of the same organ does not count. A null organ would match
// an empty entry, which is why callers make sure they have one first.
bool Holds(const Creature& body, const Organ* organ) {
  return std::any_of(body.organs.begin(), body.organs.end(),
                     [&](const Ref<Organ>& o) { return o.get() == organ; });
}

// Where a segment must be: glued to its leader at its offset, scaled with the leader.
Vec3 Placed(const Segment& s) {
  // Takes x alone as the scale, which holds for leaders scaled evenly. An offset of (0, 0, -1) on
  // a leader of scale 2 lies 2 units behind it, along the leader's own axis. The segment must have
  // a leader, since connect is followed unchecked.
  const Transform& leader = *s.connect;
  return leader.position() + leader.rotation() * (s.positionDelta * leader.lossyScale().x);
}

// Every link of the chain: chests front to back, limbs paired on their chest, the tail
// behind the last chest, horns on their places; and every organ where its leader says.
void ExpectConnected(const Creature& body) {
  // An ASSERT in here ends only this helper; the calling test carries on with its next step.
  ASSERT_TRUE(body.head);
  EXPECT_TRUE(Holds(body, body.head.get()));
  const Transform* leader = &body.transform();
  const Chest* last = nullptr;
  int chests = 0;
  // Counts chests by type in the organ list, to compare with the number met on the chain. A chest
  // that is held but linked to nothing would make the two differ.
  for (const Ref<Organ>& organ : body.organs)
    if (organ && organ->type == OrganType::Chest) ++chests;
  int walked = 0;
  // Needs at least one chest. The leader starts as the body itself and then is the chest just
  // passed, so a chest tied to anything but the one before it fails.
  for (const Chest* chest = body.chests.front().get(); chest; chest = chest->next.get()) {
    SCOPED_TRACE(chest->gameObject().name);
    ++walked;
    EXPECT_TRUE(Holds(body, chest));
    EXPECT_EQ(chest->connect.get(), leader);
    // Its sphere is the body's solid part, moved down to the ground when it stands on legs.
    ASSERT_TRUE(chest->sphere);
    EXPECT_FALSE(chest->sphere->isTrigger());
    EXPECT_EQ(chest->sphere->attachedRigidbody(), body.character->body.get());
    EXPECT_EQ(static_cast<int>(chest->gameObject().layer), 1)
        << "the creature layer the sensors see";
    if (chest->useLegs()) ExpectNear(chest->sphere->center(), Vec3(0.f, -chest->legHeight, 0.f));
    if (chest->useLegs()) {
      // Both sides are required once a chest uses legs. A limb has two links to its chest, segment
      // and connect, and they must agree.
      for (const Leg* limb : {chest->left.get(), chest->right.get()}) {
        ASSERT_NE(limb, nullptr);
        EXPECT_TRUE(Holds(body, limb));
        EXPECT_EQ(limb->segment.get(), chest);
        EXPECT_EQ(limb->connect.get(), &chest->transform());
        EXPECT_EQ(limb->type, chest->legType);
        ExpectNear(limb->transform().position(), Placed(*limb), 1e-3f);
      }
      EXPECT_EQ(chest->left->opposite.get(), chest->right.get());
      EXPECT_EQ(chest->right->opposite.get(), chest->left.get());
      EXPECT_TRUE(chest->left->isMirrored);
      EXPECT_FALSE(chest->right->isMirrored);
      // The offsets differ only in sign: a legShift of 0.4 puts the left limb at x = -0.4 and the
      // right one at 0.4.
      ExpectNear(chest->left->positionDelta, Vec3(-chest->legShift, 0.f, 0.f));
      ExpectNear(chest->right->positionDelta, Vec3(chest->legShift, 0.f, 0.f));
    }
    ExpectNear(chest->transform().position(), Placed(*chest), 1e-3f);
    leader = &chest->transform();
    last = chest;
  }
  EXPECT_EQ(walked, chests) << "every chest is on the chain";
  ASSERT_TRUE(body.tail);
  EXPECT_TRUE(Holds(body, body.tail.get()));
  EXPECT_EQ(body.tail->connect.get(), &last->transform());
  ExpectNear(body.tail->transform().position(), Placed(*body.tail), 1e-3f);
  for (std::size_t i = 0; i < body.head->horns.size(); ++i) {
    const Horn* horn = body.head->horns[i].get();
    ASSERT_NE(horn, nullptr);
    EXPECT_TRUE(Holds(body, horn));
    EXPECT_EQ(horn->head.get(), body.head.get());
    // Horn i belongs on place i, so the two lists are read with the same index and the head needs
    // a place for each horn it carries.
    EXPECT_EQ(horn->transform().parent(), body.head->hornPlaces[i].get());
  }
  // The body keeps its own list of models. If a replaced organ left its models behind, that list
  // would be longer than the sum over the organs still held.
  std::size_t models = 0;
  for (const Ref<Organ>& organ : body.organs) {
    ASSERT_TRUE(organ);
    EXPECT_EQ(organ->character.get(), body.character.get());
    models += organ->models.size();
  }
  EXPECT_EQ(body.models.size(), models);
}

// Every authored kind, grown step by step through its whole list with the effects, stays
// one connected body; the organs it drops are parked in the pool.
TEST_F(CreatureTest, EveryStepOfEveryKindKeepsTheBodyConnected) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    Character* c = Spawn(kind, Team::Player, kFar, 10);
    Creature& body = *c->creature;
    // The stage counts must add up to the length of the list; for the newt that is 3 + 4 + 5 = 12.
    // The loop below relies on it when it indexes evolves.
    const int steps = std::accumulate(body.evolvesCount.begin(), body.evolvesCount.end(), 0);
    ASSERT_EQ(static_cast<int>(body.evolves.size()), steps);
    c->Toggle(true);
    for (int i = 0; i < steps; ++i) {
      SCOPED_TRACE(i);
      // Evolve changes the organ list and the index, so the old organs and the type of the coming
      // step are noted before the call.
      std::vector<Ref<Organ>> before = body.organs;
      const OrganType type = body.evolves[i]->type;
      body.Evolve(true);
      c->direction = Vec3(0.f, 0.f, 1.f);
      Frames(20);
      // Looks only at organs of the step's type that the body no longer holds. A step that adds
      // without replacing leaves none, and the check passes with nothing to compare.
      for (const Ref<Organ>& old : before)
        if (old && old->type == type && !Holds(body, old.get())) {
          EXPECT_EQ(old->transform().parent(), &Pool::active()->transform());
        }
      ExpectConnected(body);
    }
    EXPECT_EQ(body.index, steps);
    // One call more than there are steps: index must stay at the end instead of running past the
    // list.
    body.Evolve(true);
    EXPECT_EQ(body.index, steps) << "steps past the list are ignored";
    c->Destroy();
    Frames(1);
  }
}

// Creatures grown one after another, as the enemies of world after world are, reuse the
// parked organs: the pool holds no more after the third than after the second.
TEST_F(CreatureTest, TheParkedOrgansStayBoundedAcrossCreatures) {
  // Adds up the lists under all names, so growth in any one kind of organ shows in the total.
  auto parked = [] {
    std::size_t n = 0;
    for (const auto& [name, list] : Pool::active()->data) n += list.size();
    return n;
  };
  std::vector<std::size_t> after;
  for (int round = 0; round < 3; ++round) {
    for (const char* kind : kKinds) {
      Character* c = Spawn(kind, Team::Player, kFar, 10);
      for (std::size_t i = 0; i < c->creature->evolves.size(); ++i) c->creature->Evolve(false);
      Frames(1);
      // The frame after Destroy lets the removal finish before the next creature spawns or the
      // pool is counted.
      c->Destroy();
      Frames(1);
    }
    after.push_back(parked());
  }
  // The first round fills the pool and the second may still add to it, so only the last two are
  // compared. By then the same kinds have been grown in the same order and need no new organs.
  EXPECT_EQ(after[2], after[1]);
}

TEST_F(CreatureTest, StartEvolveAppliesTheStepsOfEveryStageBeforeAndThenMore) {
  const Creature& newt = Kind("newt");
  ASSERT_EQ(newt.evolvesCount, (std::vector<int>{3, 4, 5}));
  struct Case {
    int stage, more, steps;
  };
  // With stages of 3, 4 and 5 steps, stage 2 means 3 + 4 = 7, and stage 1 with 2 more means 3 + 2
  // = 5. Stage 3 already takes all 12, so its 4 more find nothing to apply.
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 7}, Case{1, 2, 5}, Case{3, 4, 12}}) {
    SCOPED_TRACE(c.stage * 10 + c.more);
    Character* a = Spawn("newt", Team::Player, kFar, 1);
    int raised = 0;
    a->creature->onEvolve.AddListener([&] { ++raised; }, nullptr);
    a->creature->StartEvolve(c.stage, c.more);
    EXPECT_EQ(a->creature->index, c.steps);
    // The event is raised once per step applied and not for those past the end, so the last case
    // gives 12 and not 16.
    EXPECT_EQ(raised, c.steps);
    a->Destroy();
    Frames(1);
  }
}

TEST_F(CreatureTest, EnemiesCountIsTheStagesStepsAndTheLastStagesBeyond) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  struct Case {
    int stage, count;
  };
  // The newt has counts for stages 0 to 2 only. Stages 3 and 9 lie beyond them and fall back to
  // the last count, 5.
  for (const Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{3, 5}, Case{9, 5}}) {
    a->creature->SetStage(c.stage);
    EXPECT_EQ(a->creature->enemiesCount(), c.count) << c.stage;
  }
}

TEST_F(CreatureTest, StageMaxDefaultsToTheStageExceptThreeAtTwoAndIsKeptForTheRun) {
  struct Case {
    int stage, max;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 3}}) {
    SCOPED_TRACE(c.stage);
    // Without this the maximum kept from the case before would be read, and the default never
    // worked out.
    Data::Clear();
    Character* a = Spawn("newt", Team::Player, kFar, 1);
    Creature& body = *a->creature;
    body.SetStage(c.stage);
    EXPECT_EQ(body.stageMax(), c.max);
    // Worked out afresh, stage 0 would give a maximum of 0, so the old value shows that it was
    // kept.
    body.SetStage(0);
    EXPECT_EQ(body.stageMax(), c.max) << "the first read is cached";
    a->Destroy();
    Frames(1);
  }
}

TEST_F(CreatureTest, NextStageStopsAtTheLastAndMaxStageGrantsAll) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  // The maximum has not been read yet. NextStage first moves the stage from 1 to 2, whose default
  // maximum is 3, and then adds one.
  body.SetStage(1);
  body.NextStage();
  EXPECT_EQ(body.stage(), 2);
  EXPECT_EQ(body.stageMax(), 4) << "3 read after the change, plus one";
  // Stage 3 is the last for a creature with three counts, so NextStage must leave both the stage
  // and its maximum alone.
  body.SetStage(3);
  body.SetStageMax(3);
  body.NextStage();
  EXPECT_EQ(body.stage(), 3);
  EXPECT_EQ(body.stageMax(), 3);
  body.SetStage(0);
  body.MaxStage();
  EXPECT_EQ(body.stage(), 3);
  EXPECT_EQ(body.stageMax(), 3);
}

TEST_F(CreatureTest, ALegStepOnABodyWhoseChestsAllCarryArmsAddsNothingButSwingsLess) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  ASSERT_EQ(body.evolves.front()->type, OrganType::Leg);
  // A leg step looks for a chest that can take legs. Marked as carrying arms, none can, so the
  // organ count stays while the swing still changes.
  for (const Ref<Chest>& chest : body.chests) chest->legType = OrganType::Arm;
  const std::size_t organs = body.organs.size();
  body.Evolve(false);
  EXPECT_EQ(body.organs.size(), organs);
  EXPECT_FLOAT_EQ(body.swing, body.swingWithLegs);
}

TEST_F(CreatureTest, AttackOrgansAreTheHeadTheFirstHornAndTheFrontChestsLimbs) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  body.StartEvolve(1, 1);  // rear legs, front limbs, tail; then horns
  ASSERT_EQ(body.head->horns.size(), 2u);
  const Chest& front = *body.chests.front();
  ASSERT_TRUE(front.useLegs());
  // The vectors are compared whole, so the order matters too: head, first horn, left limb, right
  // limb. The second horn must be absent.
  const std::vector<Ref<Organ>> expected = {body.head.get(), body.head->horns.front().get(),
                                            front.left.get(), front.right.get()};
  EXPECT_EQ(body.attackOrgans, expected);
  std::vector<int> picked(4, 0);
  // An even choice among four gives about 100 picks each, so more than 60 leaves room for chance.
  // The fixture seeds the random source, which keeps the outcome the same from run to run.
  for (int i = 0; i < 400; ++i) {
    const Organ* organ = body.GetAttackOrgan();
    const auto at =
        std::find(expected.begin(), expected.end(), Ref<Organ>(const_cast<Organ*>(organ)));
    // Has to stop the test before the next line, where a missing organ would index past the four
    // counters.
    ASSERT_NE(at, expected.end());
    ++picked[at - expected.begin()];
  }
  for (int n : picked) EXPECT_GT(n, 60);
}

TEST_F(CreatureTest, SetProgressClampsToTheRange) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  // 1.7 must act like 1 and -1 like 0, so scale and speed land exactly on their ends and are not
  // carried on beyond them.
  body.SetProgress(1.7f);
  EXPECT_FLOAT_EQ(body.scale, body.scaleMax);
  EXPECT_FLOAT_EQ(body.speed, body.speedMax);
  body.SetProgress(-1.f);
  EXPECT_FLOAT_EQ(body.scale, body.scaleMin);
  EXPECT_FLOAT_EQ(body.speed, body.speedMin);
}

TEST_F(CreatureTest, AnOrganWithoutItsOwnMotionOrSwapSaysSoAndTheBodyGoesOn) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  // A bare Organ brings no motion or swap of its own, so the calls below reach the base versions.
  // They must log the object's name, and Replace must hand back null instead of failing.
  auto* plain = GameObject::Create("Lump", &body.transform())->AddComponent<Organ>();
  plain->type = OrganType::Neck;
  body.organs.emplace_back(plain);
  LogCapture log;
  Sequence sequence = Tweens::NewSequence();
  plain->Attack(sequence, a->transform(), 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Organ Lump has no attack aniamtion"));
  EXPECT_EQ(plain->Replace(*plain), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Organ Lump has no replace"));
}

}  // namespace
}  // namespace hatch::testing

namespace hatch::testing {
namespace {

TEST_F(CreatureTest, HornsStayOnANewHeadThatLacksPlacesForThem) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Creature& body = *a->creature;
  body.StartEvolve(1, 1);  // horns on both places
  ASSERT_EQ(body.head->horns.size(), 2u);
  // Works on a copy, because shortening hornPlaces on the library's template would change it for
  // whoever uses it next.
  Head* plain =
      Instantiate(*Templates::Get("creatures/organs/newt/head_snout")->GetComponent<Head>());
  // Leaves place 0 for the first horn and none for the second, which is why the message names
  // place 1.
  plain->hornPlaces.resize(1);
  LogCapture log;
  body.ReplaceOrgan(*plain);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Head NewtHeadSnout has no horn place 1 for the horns it takes over; "
                           "give it as many hornPlaces as the old head"));
  // Reads the head the body holds after the swap. A horn left on the old head would not be under
  // this one, and would go inactive once that head is parked.
  for (const Ref<Horn>& horn : body.head->horns) {
    ASSERT_TRUE(horn);
    EXPECT_TRUE(horn->transform().IsChildOf(body.head->transform()));
    EXPECT_TRUE(horn->gameObject().activeInHierarchy());
  }
}

}  // namespace
}  // namespace hatch::testing
