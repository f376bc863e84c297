#include <gmock/gmock.h>
#include "core/Pool.h"

#include <map>
#include <set>

#include "core/Pool.h"
#include "platform/log/Log.h"
#include "tests/world/RingFixture.h"
#include "world/Place.h"

namespace hatch::testing {
namespace {

using RingTest = RingFixture;

// Tile x positions, counted.
std::map<float, int> Columns(const World& w) {
  std::map<float, int> columns;
  for (const Ref<Tile>& tile : w.tiles) ++columns[tile->transform().position().x];
  return columns;
}

TEST_F(RingTest, TheRingIsLaidOutAroundTheEggWithTheCentreTileInTheMiddle) {
  World& w = MakeRing({5, 5});
  ASSERT_EQ(w.tiles.size(), 25u);
  EXPECT_EQ(w.step, Vec2(50.f, 50.f));
  std::set<std::pair<float, float>> cells;
  int chests = 0;
  for (const Ref<Tile>& tile : w.tiles) {
    const Vec3 p = tile->transform().position();
    cells.insert({p.x, p.z});
    EXPECT_EQ(&tile->transform().parent()->gameObject(), &w.gameObject());
    EXPECT_FALSE(tile->bioms[0]->gameObject().activeSelf()) << "the world is a desert";
    EXPECT_TRUE(tile->bioms[1]->gameObject().activeSelf());
    int rocks = 0;
    for (const Ref<Item>& item : tile->items) {
      rocks += item->type == ItemType::Obstacle;
      chests += item->type == ItemType::Treasure;
    }
    EXPECT_GE(rocks, 1) << "laid out at once: the rock place has chance 1 and no quota";
  }
  EXPECT_EQ(chests, 4) << "the gold quota";
  EXPECT_EQ(w.goldTreasureCount, 4);
  EXPECT_EQ(cells.size(), 25u);
  EXPECT_EQ(cells.begin()->first, -20.f);
  EXPECT_EQ(cells.rbegin()->first, 20.f);
  EXPECT_EQ(w.tilesTotalChance, 1.f);
}

// The player walks along x; at the next pass the ring re-centres on the nearest tile and the
// columns more than half a ring behind jump to the far side.
TEST_F(RingTest, TilesFarBehindThePlayerJumpToTheFarSide) {
  struct Case {
    const char* name;
    IVec2 count;
    float walkTo;
    float center;                  // x of the new centre
    std::map<float, int> columns;  // tile counts by x afterwards
  };
  const Case cases[] = {
      {"5 x 5: the column at -20 moves to 30",
       {5, 5},
       12.f,
       10.f,
       {{-10.f, 5}, {0.f, 5}, {10.f, 5}, {20.f, 5}, {30.f, 5}}},
      {"4 x 4: -20 moves to 20, -10 is exactly half a ring away and stays",
       {4, 4},
       12.f,
       10.f,
       {{-10.f, 4}, {0.f, 4}, {10.f, 4}, {20.f, 4}}},
      {"within half a tile of the centre nothing moves",
       {5, 5},
       5.f,
       0.f,
       {{-20.f, 5}, {-10.f, 5}, {0.f, 5}, {10.f, 5}, {20.f, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World& w = MakeRing(c.count);
    player().transform().SetPosition(Vec3(c.walkTo, 0.f, 0.f));
    rt.Advance(0.3f);
    EXPECT_EQ(w.center, Vec3(c.center, 0.f, 0.f));
    EXPECT_EQ(Columns(w), c.columns);
    for (const Ref<Tile>& tile : w.tiles) EXPECT_EQ(tile->transform().position().y, 0.f);
    player().transform().SetPosition(Vec3(0.f));
  }
}

TEST_F(RingTest, TheGroundPlaneFollowsThePlayerOnceItIsFarAway) {
  GameObject* ground = GameObject::Create("Land");
  World& w = MakeRing({5, 5}, [ground](World& w) { w.land = &ground->transform(); });
  for (const float x : {240.f, 260.f}) {
    player().transform().SetPosition(Vec3(x, 0.f, 7.f));
    rt.Advance(0.3f);
  }
  EXPECT_EQ(ground->transform().position(), Vec3(260.f, -0.01f, 7.f)) << "moved at 260, not 240";
  EXPECT_EQ(w.land.get(), &ground->transform());
}

TEST_F(RingTest, TheNearestTileIsTheEarlierOnATie) {
  World& w = MakeRing({2, 1});
  ASSERT_EQ(w.tiles.size(), 2u);  // at x = -10 and 0
  EXPECT_EQ(w.GetNearest(Vec3(-5.f, 0.f, 0.f)), w.tiles[0].get());
  EXPECT_EQ(w.GetNearest(Vec3(-4.f, 0.f, 0.f)), w.tiles[1].get());
  w.tiles.clear();
  EXPECT_EQ(w.GetNearest(Vec3(0.f)), nullptr);
}

// Items placed per frame over the whole ring, while the player walks far enough for two
// passes to recycle ten tiles: each recycled tile counts all its items in the frame it moved.
TEST_F(RingTest, RecycledTilesRefillOneItemPerFrameOverTheWholeRing) {
  World& w = MakeRing({5, 5}, [](World& w) { w.goldTreasureMax = 1000; });  // every place fills
  std::vector<Vec3> where(w.tiles.size());
  std::vector<std::size_t> had(w.tiles.size());
  int placed = 0, moved = 0, framesPlacing = 0;
  for (int frame = 0; frame < 200; ++frame) {
    for (std::size_t i = 0; i < w.tiles.size(); ++i) {
      where[i] = w.tiles[i]->transform().position();
      had[i] = w.tiles[i]->items.size();
    }
    player().transform().SetPosition(Vec3(frame < 100 ? 12.f : 22.f, 0.f, 0.f));
    Frame();
    int now = 0;
    for (std::size_t i = 0; i < w.tiles.size(); ++i) {
      const Tile& tile = *w.tiles[i];
      const bool jumped = tile.transform().position() != where[i];
      moved += jumped;
      now += static_cast<int>(tile.items.size()) - (jumped ? 0 : static_cast<int>(had[i]));
    }
    EXPECT_LE(now, 1) << "frame " << frame;
    placed += now;
    framesPlacing += now > 0;
  }
  EXPECT_EQ(moved, 10);
  EXPECT_EQ(ItemsOn(w), 100) << "every place of chance 1 filled again";
  EXPECT_EQ(placed, 40) << "ten tiles of four places";
  EXPECT_EQ(framesPlacing, placed);
  EXPECT_FALSE(Tile::isPlaced);
}

// The world reserves what its ring may hold: walking the ring round a long way, tile after
// tile recycled and refilled, takes every item from the pool and makes none.
TEST_F(RingTest, RecyclingTheRingNeverMakesAnItem) {
  World& w = MakeRing({5, 5});
  Pool& pool = *Pool::active();
  const int made = pool.instantiated;
  int moved = 0;
  for (int leg = 0; leg < 6; ++leg) {
    for (int t = 0; t <= 20; ++t) {
      const float x = static_cast<float>(leg % 2 == 0 ? t : 20 - t) * Tile::size;
      player().transform().SetPosition(Vec3(x, 0.f, x / 2.f));
      const Vec3 before = w.center;
      for (int frame = 0; frame < 20; ++frame) Frame();
      moved += w.center != before;
    }
  }
  EXPECT_GT(moved, 100);
  EXPECT_GT(ItemsOn(w), 0);
  EXPECT_EQ(pool.instantiated, made);
}

// A fill is cut short by the next fill of its tile or by the end of its world: the token it
// held and the quota of a chest it had chosen but not yet placed come back.
TEST_F(RingTest, AFillCutShortGivesBackTheTokenAndTheQuota) {
  World& w = MakeRing({5, 5}, [](World& w) {
    w.items.erase(w.items.begin(), w.items.begin() + 3);  // chests only
    w.goldTreasureMax = 1000;
  });
  auto chests = [&w] {
    int n = 0;
    for (const Ref<Tile>& tile : w.tiles)
      for (const Ref<Item>& item : tile->items) n += item->type == ItemType::Treasure;
    return n;
  };
  EXPECT_EQ(w.goldTreasureCount, 75);
  EXPECT_EQ(chests(), 75);
  player().transform().SetPosition(Vec3(12.f, 0.f, 0.f));
  rt.Advance(0.3f);
  Frames(2);
  ASSERT_LT(chests(), 75) << "still refilling";
  EXPECT_TRUE(Tile::isPlaced);
  for (const Ref<Tile>& tile : w.tiles) tile->Randomize(nullptr, true);
  EXPECT_FALSE(Tile::isPlaced);
  EXPECT_EQ(chests(), 75);
  EXPECT_EQ(w.goldTreasureCount, 75);

  player().transform().SetPosition(Vec3(22.f, 0.f, 0.f));
  rt.Advance(0.3f);
  Frames(2);
  EXPECT_TRUE(Tile::isPlaced);
  w.Destroy();
  Frame();
  EXPECT_FALSE(Tile::isPlaced);
}

TEST_F(RingTest, ATileTakesTheLayoutItIsGivenAndTurnsByQuarterTurnsUnlessItMayNot) {
  World& w = MakeRing({1, 1});
  Tile& tile = *w.tiles[0];
  for (const Ref<Place>& place : tile.places)
    EXPECT_FALSE(place->gameObject().activeSelf()) << "a place is only a marker";
  std::set<int> turns;
  for (int i = 0; i < 20; ++i) {
    tile.Randomize(nullptr, true);
    const float y = tile.transform().localEulerAngles().y;
    EXPECT_NEAR(y, 90.f * std::round(y / 90.f), 1e-3f);
    turns.insert(static_cast<int>(std::round(y)) % 360);
  }
  EXPECT_GE(turns.size(), 3u);

  const Tile& plain = Template<Tile>("plain");
  tile.Randomize(&plain, true);
  EXPECT_EQ(tile.transform().localRotation(), kIdentity);
  EXPECT_FALSE(tile.doRotate);
  ASSERT_EQ(tile.places.size(), 1u);
  ASSERT_EQ(tile.items.size(), 1u);
  EXPECT_EQ(tile.items[0]->transform().localPosition(), Vec3(1.f, 0.f, 2.f));
  EXPECT_TRUE(tile.bioms[1]->gameObject().activeSelf()) << "its own decoration stays";
}

// Without tile templates the world plays on with what it could lay out.
TEST_F(RingTest, AWorldWithoutTileTemplatesPlaysOnWithWhatItHas) {
  struct Case {
    const char* name;
    bool center;
    std::size_t tiles;
  };
  for (const Case& c : {Case{"the centre only", true, 1u}, Case{"nothing at all", false, 0u}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    World& w = MakeRing({5, 5}, [&c](World& w) {
      w.tileTemplates.clear();
      if (!c.center) w.centerTemplate = nullptr;
    });
    EXPECT_EQ(w.tiles.size(), c.tiles);
    for (float x : {12.f, 40.f, 300.f}) {
      player().transform().SetPosition(Vec3(x, 0.f, 0.f));
      rt.Advance(0.3f);
    }
    EXPECT_EQ(w.tiles.size(), c.tiles);
  }
}

}  // namespace
}  // namespace hatch::testing
