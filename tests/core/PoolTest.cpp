/*
 * Drives the object pool with a coin template whose Recorder writes its lifecycle calls to a
 * shared journal. The fixture makes the template, an inactive pool and a tile, then empties the
 * journal, so a test reads only the calls it caused itself. Copies leave the pool through Get,
 * return through Put and are made ahead by Reserve; the tests then compare parent, scale, journal
 * lines or the pool's lists, which are kept by object name. Reading the journal also empties it,
 * so the order of the reads decides which lines a check sees.
 */
#include <gtest/gtest.h>

#include "core/Pool.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

namespace hatch {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class PoolTest : public ::testing::Test {
 protected:
  // The pool's object is switched off before Pool is added. So Pool::active() has to find an
  // inactive pool, and whatever is parked under that object is hidden through its parent.
  PoolTest() {
    GameObject* coin = rt.templates().CreateObject("Coin");
    coin->transform().SetLocalPosition({1, 2, 3});
    coin->transform().SetLocalScale(Vec3(2.f));
    templ = coin->AddComponent<Recorder>();
    templ->label = "coin";
    GameObject* parking = GameObject::Create("Pool");
    parking->SetActive(false);
    parking->AddComponent<Pool>();
    tile = &GameObject::Create("Tile")->transform();
    Journal().clear();
  }

  // Copies the lines before clearing them. Some tests call it only to drop lines that a later
  // check would otherwise count.
  Lines TakeJournal() {
    Lines lines = Journal();
    Journal().clear();
    return lines;
  }

  Runtime rt;
  // Get takes this as its key: the name of its object picks the list, and its type is what comes
  // back.
  Recorder* templ = nullptr;
  Transform* tile = nullptr;
};

// Position and scale are compared as local values, so the copy must keep the template's own
// although it hangs under the tile. No frame is stepped, so Awake and OnEnable have to run inside
// Get.
TEST_F(PoolTest, EmptyPoolInstantiatesUnderTheParentNamedAsTheTemplate) {
  Pool* pool = Pool::active();
  ASSERT_NE(pool, nullptr) << "found although its object is inactive";
  Recorder* made = pool->Get(templ, tile);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, templ);
  EXPECT_EQ(made->gameObject().name, "Coin");
  EXPECT_EQ(made->label, "coin");
  EXPECT_EQ(made->transform().parent(), tile);
  EXPECT_EQ(made->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(made->transform().localScale(), Vec3(2.f));
  EXPECT_TRUE(made->gameObject().activeInHierarchy());
  EXPECT_EQ(TakeJournal(), (Lines{"coin.Awake", "coin.OnEnable"}));
}

TEST_F(PoolTest, ReusesLastPutFirstWithTheTemplateScale) {
  Pool* pool = Pool::active();
  Recorder* a = pool->Get(templ, tile);
  Recorder* b = pool->Get(templ, tile);
  // Leaves a wrong scale on b, so the 2 expected after Get can only come from the pool putting the
  // template's scale back.
  b->transform().SetLocalScale(Vec3(0.f));  // eaten coins shrink to nothing
  pool->Put(a);
  pool->Put(b);

  Transform* other = &GameObject::Create("OtherTile")->transform();
  EXPECT_EQ(pool->Get(templ, other), b);
  EXPECT_EQ(b->transform().parent(), other);
  EXPECT_EQ(b->transform().localScale(), Vec3(2.f));
  // The list held a, then b. Two Gets empty it from the end, and the third has nothing left and
  // must make a copy.
  EXPECT_EQ(pool->Get(templ, other), a);
  Recorder* fresh = pool->Get(templ, other);
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  EXPECT_TRUE(pool->data["Coin"].empty());
}

TEST_F(PoolTest, ParkingDisablesAndReuseUnderAnActiveParentEnables) {
  Pool* pool = Pool::active();
  Recorder* coin = pool->Get(templ, tile);
  // Lets the coin live through a frame and drops those lines, so what is read after Put comes from
  // parking alone.
  rt.Step();
  TakeJournal();

  pool->Put(coin);
  EXPECT_EQ(coin->transform().parent(), &pool->transform());
  EXPECT_FALSE(coin->gameObject().activeInHierarchy());
  EXPECT_TRUE(coin->gameObject().activeSelf()) << "hidden by its parent alone";
  rt.Step();
  EXPECT_EQ(TakeJournal(), (Lines{"coin.OnDisable"})) << "no Update while parked";

  GameObject* hidden = GameObject::Create("HiddenTile");
  hidden->SetActive(false);
  EXPECT_EQ(pool->Get(templ, &hidden->transform()), coin);
  EXPECT_TRUE(TakeJournal().empty()) << "active only as far as its parent is";
  // This Put falls after the last reading of the journal. The single OnEnable expected below
  // therefore also shows that parking a copy that was never enabled writes no OnDisable.
  pool->Put(coin);

  EXPECT_EQ(pool->Get(templ, tile), coin);
  EXPECT_TRUE(coin->gameObject().activeInHierarchy());
  EXPECT_EQ(TakeJournal(), (Lines{"coin.OnEnable"}));
}

// Reserved copies wake under the parent given, then park: Get hands them out with no Awake
// left to run and makes none while they last; Put keeps within the room reserved.
TEST_F(PoolTest, ReservedCopiesAreWokenAheadAndSpareMakingOne) {
  Pool* pool = Pool::active();
  // Asks for two parked copies and room for one more, so the list must hold at least 2 + 1 = 3.
  // The count is a total: asking for two again adds none.
  EXPECT_EQ(pool->Reserve(*templ, 2, 1, tile), 2);
  EXPECT_EQ(pool->Reserve(*templ, 2, 0, tile), 0) << "already parked";
  EXPECT_EQ(pool->Parked(*templ), 2);
  // The three lines come copy by copy, so the first is parked before the second wakes.
  EXPECT_EQ(TakeJournal(), (Lines{"coin.Awake", "coin.OnEnable", "coin.OnDisable", "coin.Awake",
                                  "coin.OnEnable", "coin.OnDisable"}));
  EXPECT_EQ(tile->childCount(), 0) << "parked, not left under the waking parent";

  Recorder* a = pool->Get(templ, tile);
  EXPECT_EQ(TakeJournal(), (Lines{"coin.OnEnable"}));
  EXPECT_EQ(a->gameObject().name, "Coin");
  EXPECT_EQ(a->label, "coin");
  Recorder* b = pool->Get(templ, tile);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->instantiated, 0);
  // Read while both copies are out. The same capacity after two Puts shows that the list did not
  // have to grow to take them back.
  const std::size_t room = pool->data["Coin"].capacity();
  EXPECT_GE(room, 3u) << "two reserved and one away";
  pool->Put(a);
  pool->Put(b);
  EXPECT_EQ(pool->data["Coin"].capacity(), room);
  for (int i = 0; i < 3; ++i) pool->Get(templ, tile);
  EXPECT_EQ(pool->instantiated, 1) << "the third had to be made";
}

TEST_F(PoolTest, PoolOnAnActiveObjectStillParksInactive) {
  // Removes the fixture's pool at once, with no frame in between, so the lookup below cannot
  // return it.
  DestroyImmediate(&Pool::active()->gameObject());
  GameObject* open = GameObject::Create("OpenPool");
  Pool* pool = open->AddComponent<Pool>();
  EXPECT_EQ(Pool::active(), pool) << "found anew once the cached one is gone";

  Recorder* coin = pool->Get(templ, tile);
  pool->Put(coin);
  // This pool's object is active and hides nothing by itself, so Put has to make sure the coin
  // ends up inactive.
  EXPECT_FALSE(coin->gameObject().activeInHierarchy());
}

TEST_F(PoolTest, OnlyObjectsCarryingTheTemplateNameAndTypeAreReused) {
  Pool* pool = Pool::active();
  Recorder* renamed = pool->Get(templ, tile);
  renamed->gameObject().name = "Spent";
  // Put files by the name the object has now, so this one lands under Spent, where a Get for Coin
  // does not look.
  pool->Put(renamed);
  GameObject* impostor = GameObject::Create("Coin", tile);
  Transform* impostorTransform = &impostor->transform();
  pool->Put(impostorTransform);  // a Coin with no Recorder

  Recorder* got = pool->Get(templ, tile);
  EXPECT_NE(got, renamed);
  EXPECT_NE(got->gameObject().name, "Spent");
  EXPECT_EQ(pool->data["Spent"].size(), 1u);
  EXPECT_EQ(pool->data["Coin"].size(), 1u) << "the impostor stays parked";
}

TEST_F(PoolTest, AnImpostorParkedLaterDoesNotHideTheParkedOnesBelowIt) {
  Pool* pool = Pool::active();
  Recorder* first = pool->Get(templ, tile);
  Recorder* second = pool->Get(templ, tile);
  pool->Put(first);
  pool->Put(second);
  GameObject* impostor = GameObject::Create("Coin", tile);
  pool->Put(&impostor->transform());

  // The list is first, second, impostor. Get passes over the impostor at the end and still hands
  // out last put first; the third call finds no Recorder left and makes one.
  EXPECT_EQ(pool->Get(templ, tile), second);
  EXPECT_EQ(pool->Get(templ, tile), first);
  Recorder* fresh = pool->Get(templ, tile);
  EXPECT_NE(fresh, first);
  EXPECT_NE(fresh, second);
  ASSERT_EQ(pool->data["Coin"].size(), 1u);
  EXPECT_EQ(pool->data["Coin"].front().get(), &impostor->transform()) << "still parked";
}

TEST_F(PoolTest, ParkedObjectDestroyedElsewhereIsSkipped) {
  Pool* pool = Pool::active();
  Recorder* a = pool->Get(templ, tile);
  Recorder* b = pool->Get(templ, tile);
  pool->Put(a);
  pool->Put(b);
  Destroy(&b->gameObject());
  // The frame carries out the Destroy. b was put last and would have come out first, so Get must
  // step over its dead entry to reach a.
  rt.Step();
  EXPECT_EQ(pool->Get(templ, tile), a);
}

}  // namespace
}  // namespace hatch
