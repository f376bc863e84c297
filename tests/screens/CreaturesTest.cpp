/*
 * Covers the creature collection and the panel that follows a won world: progress towards the next
 * creature, buying or declining it, selecting one to play, and the pictures made for the slots.
 * Most tests set the world in the stored data and then drive either the post-win flow through
 * WinAt or the collection screen directly. Both ways lead to the same purchase, but after a win
 * the next world loads, while from the collection the running world stays and its player is
 * swapped. The picture tests take the place of the renderer by emptying the request queue and
 * answering it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/Pool.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "platform/device/Device.h"
#include "platform/render/IconRequests.h"
#include "screens/CreatureButton.h"
#include "screens/CreatureIcons.h"
#include "screens/Creatures.h"
#include "screens/NewCreature.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The shipped collection: Newt (starter), Scorpling (world 3, 60 gems, +1 Damage), Beetle
// (world 6), ... and the Legendary Golden one (any world, 600 gems).
class CreaturesTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    if (HasFatalFailure()) return;
    creatures = game->creatures.get();
    panel = NewCreature::active();
    ASSERT_NE(creatures, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(creatures->creatures.size(), 8u);
  }
  CreatureButton& Slot(const std::string& name) {
    for (const Ref<CreatureButton>& s : creatures->creatures)
      if (s->gameObject().name == name) return *s;
    // Recorded as a plain failure because a fatal assertion cannot be used in a function that
    // returns a value; the front slot only satisfies the return type.
    ADD_FAILURE() << "no slot " << name;
    return *creatures->creatures.front();
  }
  // Adds the difference, which may be negative: asking for 50 with 10 in the wallet adds 40.
  void SetGems(int amount) { gems().Add(amount - gems().value()); }
  std::string Percent() const { return panel->progressLabel->text; }
  static float Scale(const Component* c) { return c->transform().localScale().x; }
  // The post-win flow from the world just won: the panel, or the next world at once.
  void WinAt(int world) {
    Data::SetWorld(world);
    game->NextCreature();
  }

  Creatures* creatures = nullptr;
  NewCreature* panel = nullptr;
};

TEST_F(CreaturesTest, TheStarterIsUnlockedAndSelectedOnTheFirstRun) {
  CreatureButton& newt = Slot("Newt");
  EXPECT_TRUE(newt.isUnlocked());
  EXPECT_TRUE(newt.isSelected());
  EXPECT_EQ(creatures->selected.get(), &newt);
  EXPECT_EQ(newt.index(), 0);
  EXPECT_EQ(Slot("Dino").index(), 5) << "its place in the game's creature templates";
  // Unlocked in the store but not counted at world 0; at world 4 the same flags give three with
  // the Newt.
  Slot("Scorpling").SetUnlocked(true);
  Slot("Frog").SetUnlocked(true);
  EXPECT_EQ(creatures->GetUnlockedCount(), 1) << "world 0 counts the starter, whatever is stored";
  Data::SetWorld(4);
  EXPECT_EQ(creatures->GetUnlockedCount(), 3);
}

TEST_F(CreaturesTest, TheWindowOpensThreeWorldsBeforeTheUnlockWorld) {
  struct Case {
    int unlockWorld, world;
    float progress, progressNext;
    bool isNext;
  };
  // Progress is (world - (unlockWorld - 3)) / 3 kept within 0 and 1, and progressNext is the same
  // for the following world. Unlocking at 3, world 1 gives 1/3 and 2/3; unlocking at 9, world 6
  // gives 0 and 1/3. A slot is next from three worlds before its unlock world up to the one just
  // before it.
  const Case cases[] = {
      {3, 0, 0.f, 1.f / 3.f, true}, {3, 1, 1.f / 3.f, 2.f / 3.f, true},
      {3, 2, 2.f / 3.f, 1.f, true}, {3, 3, 1.f, 1.f, false},  // at the unlock world
      {3, 9, 1.f, 1.f, false},                                // far past: never above 1
      {9, 2, 0.f, 0.f, false},                                // four or more ahead
      {9, 6, 0.f, 1.f / 3.f, true},
  };
  CreatureButton& slot = Slot("Scorpling");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unlock " << c.unlockWorld << " at " << c.world);
    slot.unlockWorld = c.unlockWorld;
    Data::SetWorld(c.world);
    EXPECT_FLOAT_EQ(slot.progress(), c.progress);
    EXPECT_FLOAT_EQ(slot.progressNext(), c.progressNext);
    EXPECT_EQ(slot.isNext(), c.isNext);
  }
}

TEST_F(CreaturesTest, EachWonWorldFillsAThirdAndTheLastOffersThePurchase) {
  CreatureButton& scorpling = Slot("Scorpling");
  struct Case {
    int world;
    const char* before;
    const char* after;
  };
  // The panel opens on the progress at the world just won and fills to that of the next: winning
  // world 1 takes it from 1/3 to 2/3, shown rounded as 33% and 67%.
  for (const Case& c : {Case{0, "0%", "33%"}, Case{1, "33%", "67%"}}) {
    SCOPED_TRACE(c.world);
    WinAt(c.world);
    EXPECT_EQ(panel->creature(), &scorpling);
    EXPECT_EQ(Percent(), c.before);
    rt.Advance(1.1f);  // popped in and filled
    EXPECT_EQ(Percent(), c.after);
    EXPECT_FLOAT_EQ(Scale(panel->buy.get()), 0.f) << "not reachable yet";
    rt.Advance(3.f);  // closes by itself and the next world loads
    EXPECT_FALSE(panel->canvas->enabled());
    EXPECT_EQ(Data::world(), c.world + 1);
    EXPECT_FALSE(scorpling.isUnlocked());
  }

  // The third win fills the last part, so the panel no longer closes by itself but offers the
  // creature.
  WinAt(2);
  EXPECT_EQ(Percent(), "67%");
  rt.Advance(2.5f);
  EXPECT_EQ(Percent(), "100%");
  EXPECT_GE(Scale(panel->buy.get()), 1.f) << "the offer";
  EXPECT_FLOAT_EQ(Scale(panel->no.get()), 0.f) << "the decline comes later";
  // The decline button appears between 2.5 s and 4.5 s after the win.
  rt.Advance(2.f);
  EXPECT_FLOAT_EQ(Scale(panel->no.get()), 1.f);
  EXPECT_EQ(Data::world(), 2) << "the panel waits for an answer";
  EXPECT_EQ(panel->costLabel->text, "<sprite=1>60");

  // Ten gems short of the price of 60, so the purchase must leave the slot locked.
  SetGems(50);
  panel->Unlock();
  EXPECT_FALSE(scorpling.isUnlocked()) << "short of gems";
  SetGems(100);
  // Emptied so that the reports checked below can only come from this purchase.
  events.clear();
  // Read before buying, since the creature adds its bonus to the damage upgrade and a double
  // purchase would add it twice.
  const int damageBonus = upgrade->damage->bonus();
  panel->Unlock();
  panel->Unlock();  // a second tap while it unlocks
  EXPECT_EQ(gems().value(), 40);
  EXPECT_TRUE(scorpling.isUnlocked());
  EXPECT_EQ(upgrade->damage->bonus(), damageBonus + 1) << "granted once";
  EXPECT_EQ(Data::creature(), 1);
  EXPECT_EQ(Reported("Gems:Creature:Scorpling:World002"), -60.0);
  EXPECT_EQ(Reported("UnlockCreature:Scorpling:World002"), 0.0);
  rt.Advance(4.f);
  EXPECT_EQ(Data::world(), 3) << "bought one world early, the next world follows";
  EXPECT_EQ(creatures->selected.get(), &scorpling);
  EXPECT_FALSE(Slot("Newt").isSelected());
  ASSERT_NE(game->player, nullptr);
  EXPECT_EQ(game->player->creature->id, "Scorpling") << "played from the next world on";
  // At world 3 the Beetle's own window, three worlds before world 6, has just opened.
  EXPECT_EQ(creatures->GetNext(), &Slot("Beetle")) << "never offered again";
}

TEST_F(CreaturesTest, DecliningAtFullLoadsTheNextWorldAndLeavesTheSlotWaiting) {
  WinAt(2);
  // By now the decline button is up, as the test above measures.
  rt.Advance(4.5f);
  panel->No();
  rt.Advance(2.f);
  EXPECT_EQ(Data::world(), 3);
  EXPECT_FALSE(Slot("Scorpling").isUnlocked());
  EXPECT_TRUE(creatures->HasLocked()) << "now it waits on the collection";
}

TEST_F(CreaturesTest, OfTwoSlotsInTheirWindowTheEarlierComesFirst) {
  // Moved from 6 to 4, its window covers worlds 1 to 3 and overlaps the Scorpling's, worlds 0 to
  // 2. At world 2 both are open and the earlier unlock world wins; at world 3 the Beetle alone
  // remains, at (3 - 1) / 3.
  Slot("Beetle").unlockWorld = 4;
  Data::SetWorld(2);
  EXPECT_EQ(creatures->GetNext(), &Slot("Scorpling"));
  WinAt(3);
  EXPECT_EQ(panel->creature(), &Slot("Beetle")) << "the first one's window has closed";
  EXPECT_EQ(Percent(), "67%");
}

TEST_F(CreaturesTest, WithNoSlotInItsWindowTheNextWorldLoadsAtOnce) {
  WinAt(20);  // past every unlock world
  EXPECT_FALSE(panel->canvas->enabled());
  rt.Advance(1.5f);
  EXPECT_EQ(Data::world(), 21);
}

TEST_F(CreaturesTest, TheStageSliderSnapsBackToTheHighestStageReached) {
  CreatureButton& newt = Slot("Newt");
  // The slider works on this body's stage, and its highest reached stage, set to 1 here, is the
  // limit.
  Creature& body = *newt.creature;
  body.SetStage(1);
  body.SetStageMax(1);
  creatures->Show();
  ASSERT_TRUE(newt.stage->gameObject().activeInHierarchy()) << "on the selected slot";
  EXPECT_FLOAT_EQ(newt.stage->value(), 1.f);
  int raised = 0;
  // Added after the screen is shown, so the count starts with the change made by the test.
  newt.stage->onValueChanged.AddListener([&raised](float) { ++raised; }, nullptr);
  const int before = clicks();
  // Past the limit of 1. The slider is put back without raising the event again; if it did raise
  // it, the handler would be entered a second time.
  newt.stage->SetValue(3.f);
  EXPECT_FLOAT_EQ(newt.stage->value(), 1.f);
  EXPECT_EQ(raised, 1) << "snapped back without a second change";
  EXPECT_EQ(body.stage(), 1);
  EXPECT_EQ(clicks(), before) << "nothing changed";

  // Going below the highest stage is allowed, so this one sticks and clicks.
  newt.stage->SetValue(0.f);
  EXPECT_EQ(body.stage(), 0);
  EXPECT_EQ(clicks(), before + 1);
  // Stage 0 is the one in use, stage 1 has been reached before, and stage 2 lies beyond the limit.
  EXPECT_EQ(newt.stages[0]->color, newt.selectedStage);
  EXPECT_EQ(newt.stages[1]->color, newt.unlockedStage);
  EXPECT_EQ(newt.stages[2]->color, newt.lockedStage);
  EXPECT_FALSE(Slot("Frog").stage->gameObject().activeSelf()) << "only on the selected slot";
}

TEST_F(CreaturesTest, ALegendarySlotIsBuyableAtOnceAndNeverRaisesTheBadge) {
  CreatureButton& golden = Slot("Golden");
  CreatureButton& scorpling = Slot("Scorpling");
  creatures->Show();
  EXPECT_TRUE(golden.buy->gameObject().activeSelf());
  EXPECT_FALSE(golden.worldLabel->gameObject().activeSelf());
  EXPECT_FALSE(scorpling.buy->gameObject().activeSelf());
  EXPECT_TRUE(scorpling.worldLabel->gameObject().activeSelf());
  EXPECT_EQ(scorpling.worldLabel->text, "World 3");
  // At world 0 no ordinary slot has reached its unlock world. The Legendary one can be bought from
  // the start, so counting it would keep the badge lit until it was bought.
  EXPECT_FALSE(creatures->HasLocked()) << "the Legendary one waits, but raises nothing";
  Data::SetWorld(3);
  EXPECT_TRUE(creatures->HasLocked());
  scorpling.SetUnlocked(true);
  EXPECT_FALSE(creatures->HasLocked());
}

TEST_F(CreaturesTest, ALockedSlotOnlyPunchesItsHint) {
  CreatureButton& frog = Slot("Frog");
  creatures->Show();
  rt.Advance(0.3f);
  const int before = clicks();
  frog.Select();
  // Long enough for the punch to have moved the scale away from 1, short enough that it has not
  // settled back.
  rt.Advance(0.1f);
  EXPECT_NE(frog.worldLabel->transform().localScale().x, 1.f) << "the hint is punched";
  EXPECT_FALSE(frog.isSelected());
  EXPECT_EQ(creatures->selected.get(), &Slot("Newt"));
  EXPECT_EQ(Data::creature(), 0);
  EXPECT_EQ(clicks(), before);
}

TEST_F(CreaturesTest, BoughtFromTheCollectionTheCreatureIsPlayedAtOnce) {
  // One past the Scorpling's unlock world, so its slot shows the buy button instead of the world
  // hint.
  Data::SetWorld(4);
  CreatureButton& scorpling = Slot("Scorpling");
  creatures->Show();
  rt.Advance(0.3f);
  ASSERT_TRUE(scorpling.buy->gameObject().activeSelf());
  SetGems(10);
  scorpling.Unlock();
  EXPECT_FALSE(scorpling.isUnlocked()) << "short of gems";
  // Two purchases would be affordable at 60 each, so the 70 left over proves that it is the guard,
  // not an empty wallet, that stopped the second.
  SetGems(130);
  scorpling.Unlock();
  scorpling.Unlock();  // the guard: one purchase
  EXPECT_EQ(gems().value(), 70);
  EXPECT_TRUE(scorpling.isUnlocked());
  // Checked before any time passes: the player is replaced by the purchase itself, not when the
  // panel has finished.
  EXPECT_EQ(game->player->creature->id, "Scorpling");
  rt.Advance(3.5f);  // the unlock plays, the panel hides
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_EQ(Data::world(), 4) << "no world is loaded from the collection";
  EXPECT_EQ(creatures->selected.get(), &scorpling);
  EXPECT_TRUE(scorpling.select->gameObject().activeSelf());
  EXPECT_FALSE(Slot("Newt").select->gameObject().activeSelf());
  EXPECT_EQ(scorpling.icon->color, (Color{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(CreaturesTest, AnotherCreatureIsPlayedOnlyOnceTheScreenCloses) {
  Data::SetWorld(4);
  Slot("Frog").SetUnlocked(true);
  creatures->Show();
  const Player* before = game->player.get();
  Slot("Frog").Select();
  EXPECT_EQ(Data::creature(), 3);
  // The choice is stored at once, but the player object must still be the same one while the
  // screen is open.
  EXPECT_EQ(game->player.get(), before) << "the running world is left alone";
  EXPECT_FALSE(Slot("Newt").isSelected());
  creatures->Hide();
  ASSERT_NE(game->player, nullptr);
  // The swap is done by the call to Hide, ahead of the closing animation that ends below.
  EXPECT_EQ(game->player->creature->id, "Frog");
  rt.Advance(0.5f);
  EXPECT_FALSE(creatures->shown());
}

// With a renderer to take them, the collection asks for a picture of every creature at every
// stage, each of the body posed at that stage.
class CreatureIconsTest : public CreaturesTest {
 protected:
  void SetUp() override {
    IconRequests::SetAvailable(true);  // before the scene starts
    CreaturesTest::SetUp();
  }
  void TearDown() override {
    // Requests and the availability flag are static and outlive the fixture, so the queue is
    // emptied and the flag cleared before the next test loads its scene.
    IconRequests::TakeAll();
    IconRequests::SetAvailable(false);
    CreaturesTest::TearDown();
  }
};

// Runs on the plain fixture, where no renderer is announced, so no pictures may be asked for.
TEST_F(CreaturesTest, WithoutARendererTheSlotsKeepTheirPlaceholders) {
  EXPECT_TRUE(IconRequests::TakeAll().empty());
  EXPECT_EQ(Slot("Frog").iconStart(), "creature");
}

TEST_F(CreatureIconsTest, EveryReachableStageIsPicturedFromItsOwnBody) {
  // A few a frame, each body taken the frame it was posed.
  std::vector<IconRequest> requests = IconRequests::TakeAll();
  // At up to two requests a frame, 32 pictures need 16 frames; 20 leave some room.
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    std::vector<IconRequest> posted = IconRequests::TakeAll();
    EXPECT_LE(posted.size(), 2u);
    for (IconRequest& r : posted) requests.push_back(std::move(r));
  }
  ASSERT_EQ(requests.size(), 8u * 4u) << "eight creatures, four stages each";
  // The indices are the running sums of the steps: 3, then 3 + 4 = 7, then 7 + 5 = 12.
  const int steps[] = {0, 3, 7, 12};  // the Newt evolves in stages of 3, 4 and 5 steps
  // The Newt is the first creature, so its four stages lead the list in order.
  for (size_t i = 0; i < 4; ++i) {
    const IconRequest& r = requests[i];
    EXPECT_EQ(r.sprite, CreatureIcons::SpriteName("Newt", static_cast<int>(i)));
    ASSERT_TRUE(r.subject && r.subject->gameObject().activeInHierarchy());
    const Character* body = r.subject->gameObject().GetComponent<Character>();
    ASSERT_TRUE(body && body->creature);
    EXPECT_EQ(body->creature->index, steps[i]) << "posed at stage " << i;
  }
  // The reference turns false once its object is destroyed, which is how the test sees the body
  // go.
  Ref<Transform> first = requests.front().subject;
  // Answers in the renderer's place that the pictures were made; the slots may then switch from
  // the placeholder to their own sprite.
  for (IconRequest& r : requests) r.done(true);
  Frame();
  EXPECT_FALSE(first) << "the posed bodies go once pictured";
  EXPECT_EQ(Slot("Newt").iconStart(), "creature:Newt:0");
  EXPECT_EQ(Slot("Newt").icon->sprite, "creature:Newt:0");
  EXPECT_EQ(Slot("Frog").icon->sprite, "creature:Frog:0") << "the locked one's silhouette";
  EXPECT_EQ(upgrade->skinPanelIcon->sprite, "creature:Newt:0");
}

// Only a window poses bodies: posing them must leave the game's random source and its pool as
// they were, or a run in a window plays differently from the same run headless.
TEST_F(CreatureIconsTest, PosingABodyLeavesTheGameAsItWas) {
  CreatureIcons* icons = FindObjectOfType<CreatureIcons>();
  ASSERT_NE(icons, nullptr);
  Pool* pool = Pool::active();
  ASSERT_NE(pool, nullptr);
  auto parked = [pool] {
    std::size_t n = 0;
    // Entries whose object is gone are not counted, so the number stands for live parked objects.
    for (const auto& [name, items] : pool->data)
      for (const Ref<Component>& item : items) n += item ? 1 : 0;
    return n;
  };
  // Each Update poses the next two bodies, up to the last stages, whose steps replace organs.
  int posings = 0;
  for (; icons->enabled() && posings < 20; ++posings) {
    // A copy, not a reference. Drawing from both after the update gives equal numbers only if the
    // update drew nothing; the draw itself moves the game's source on, which is why a fresh copy
    // is taken each round.
    Random before = *Device::Current().random;
    const std::size_t parkedBefore = parked();
    // Called directly instead of stepping a frame, so nothing else in the scene gets to draw a
    // number or park an organ in between.
    icons->Update();
    EXPECT_EQ(Device::Current().random->NextUInt(), before.NextUInt())
        << "posing " << posings << " drew from the game's random source";
    EXPECT_EQ(parked(), parkedBefore) << "posing " << posings << " parked organs in the pool";
    // Answering at once lets the posed bodies go instead of piling up over the rounds.
    for (IconRequest& r : IconRequests::TakeAll()) r.done(true);
  }
  // Guards against an empty proof: had the frames during set-up already posed nearly all the
  // bodies, the loop would end early and check little.
  EXPECT_GT(posings, 4) << "too few posings left to reach a late stage";
  // Once the last stage is posed the component switches itself off, and that, not the limit of 20,
  // should have ended the loop.
  EXPECT_FALSE(icons->enabled());
}

}  // namespace
}  // namespace hatch
