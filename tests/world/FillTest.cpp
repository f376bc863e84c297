/*
 * Checks how a world fills the places on its tiles: which kinds a mask lets in, how the treasure
 * quota is used up and given back, how often a place stays empty, and what health an item gets.
 * Some tests draw straight from the world with GetItemTemplate(), others refill a tile with
 * Randomize(); both change the world's treasure count, so the order of calls matters within a
 * test. Others bump an item, change the player's eyes, or give the asset check a folder of broken
 * worlds.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "core/Data.h"
#include "creatures/Creature.h"
#include "creatures/Head.h"
#include "platform/assets/AssetChecker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TempDir.h"
#include "tests/world/RingFixture.h"
#include "world/Place.h"

namespace hatch::testing {
namespace {

using ::testing::HasSubstr;

using FillTest = RingFixture;

constexpr ItemType kFood = ItemType::Food;
// Kinds combine as bits, so one mask can accept several.
constexpr ItemType kFoodOrChest = ItemType::Food | ItemType::Treasure;

// What 200 draws for a mask give, by kind; None counts the empty places.
std::map<ItemType, int> Draws(World& w, ItemType mask) {
  std::map<ItemType, int> kinds;
  for (int i = 0; i < 200; ++i) {
    // A drawn treasure takes a slot of the quota although nothing is placed, and this loop gives
    // none back.
    const Item* templ = w.GetItemTemplate(mask);
    // A kind seen for the first time starts at 0 in the map.
    ++kinds[templ ? templ->type : ItemType::None];
  }
  return kinds;
}

TEST_F(FillTest, APlaceTakesOnlyKindsItsMaskAcceptsAndAFullQuotaLeavesItEmpty) {
  World& w = MakeRing({0, 0});
  EXPECT_EQ(Draws(w, kFood), (std::map<ItemType, int>{{kFood, 200}}))
      << "never a chest, with every quota free";
  EXPECT_EQ(w.goldTreasureCount, 0);

  // Chests while the quota lasts; once it is full a draw that meets the chest first stays
  // empty instead of taking the berry after it.
  const auto kinds = Draws(w, kFoodOrChest);
  // Exactly the quota of four, however the 200 draws fall.
  EXPECT_EQ(kinds.at(ItemType::Treasure), 4);
  // The other 196 draws are split by chance between empty and berry, so the bounds are loose.
  EXPECT_GT(kinds.at(ItemType::None), 40);
  EXPECT_GT(kinds.at(kFood), 40);
  EXPECT_EQ(w.goldTreasureCount, 4);
  EXPECT_EQ(w.GetItemTemplate(ItemType::Treasure), nullptr) << "the fifth gold treasure";
  EXPECT_EQ(w.GetItemTemplate(ItemType::Decoration), nullptr) << "no decoration to fit";
}

// Three gold treasures stand elsewhere on the ring; this tile's one place takes only gold.
TEST_F(FillTest, RecyclingATreasureFreesItsSlotAndOpeningOneLowersTheMax) {
  World& w = MakeRing({1, 1});
  Tile& tile = *w.tiles[0];
  // With a template the tile is set up from it. The later calls pass null and refill the tile as
  // it stands, so the mask set on the next line lasts.
  tile.Randomize(&Template<Tile>("plain"), true);
  tile.places[0]->types = ItemType::Treasure;
  // Set by hand: with a maximum of four, one slot is left for this tile.
  w.goldTreasureCount = 3;
  tile.Randomize(nullptr, true);
  ASSERT_EQ(tile.items.size(), 1u);
  EXPECT_EQ(tile.items[0]->type, ItemType::Treasure);
  EXPECT_EQ(w.goldTreasureCount, 4);
  EXPECT_EQ(w.GetItemTemplate(ItemType::Treasure), nullptr) << "a fifth one";

  // The count goes from 4 to 3 and back to 4. If the old chest kept its slot until after the draw,
  // the quota would look full and the place would stay empty.
  tile.Randomize(nullptr, true);  // recycled: its chest gives the slot back and takes it again
  EXPECT_EQ(tile.items.size(), 1u);
  EXPECT_EQ(w.goldTreasureCount, 4);

  w.goldTreasureMax = 3;  // the player opened one
  // The old chest's slot is given back, which makes 3, but the maximum is now 3 too, so no new one
  // is drawn.
  tile.Randomize(nullptr, true);
  EXPECT_TRUE(tile.items.empty());
  EXPECT_EQ(w.goldTreasureCount, 3);
}

TEST_F(FillTest, APlaceIsFilledAtItsChance) {
  World& w = MakeRing({1, 1});
  Tile& tile = *w.tiles[0];
  tile.Randomize(&Template<Tile>("plain"), true);
  Place& place = *tile.places[0];
  for (const float chance : {1.f, 0.9f}) {
    SCOPED_TRACE(chance);
    place.chance = chance;
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
      tile.Randomize(nullptr, true);
      // The tile has one place, so a refill adds 0 or 1.
      filled += static_cast<int>(tile.items.size());
    }
    // A chance of 1 must never miss. At 0.9 the mean is 360 with a standard deviation of 6, so 25
    // is a little over four deviations.
    if (chance == 1.f)
      EXPECT_EQ(filled, 400);
    else
      EXPECT_NEAR(filled, 360, 25);
  }
}

TEST_F(FillTest, AnItemWithTwoFoodsShowsOneOrBothAndWithOneAlwaysIt) {
  MakeRing({0, 0});
  struct Case {
    const char* item;
    std::set<int> shown;
  };
  for (const Case& c : {Case{"berry", {1, 2}}, Case{"sprout", {1}}}) {
    SCOPED_TRACE(c.item);
    Item* item = Instantiate(Template<Item>(c.item));
    std::set<int> shown;
    // Refilled 40 times so that both outcomes turn up; the set of counts seen also proves that 0
    // did not occur.
    for (int i = 0; i < 40; ++i) {
      item->Randomize();
      int n = 0;
      for (const Ref<Food>& food : item->foods) n += food->gameObject().activeSelf();
      shown.insert(n);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// Obstacle health by world index, strength rank, size and bonus, as a placed item gets it.
TEST_F(FillTest, ObstacleHealthGrowsWithTheBiomeUpToTheSixteenth) {
  struct Case {
    int world;
    int index;
    ItemType type;
    bool bonus;
    int health;
  };
  // Read the rows against each other: a big obstacle doubles 38 to 76, a bonus world halves that
  // to 38 again, and likewise 4 to 2. World 300 gives the same 158 as world 45, so growth has
  // ended by then.
  const Case cases[] = {
      {0, 0, ItemType::Obstacle, false, 4},
      {9, 2, ItemType::Obstacle, false, 38},
      {9, 2, ItemType::FoodBigObstacle, false, 76},
      {9, 2, ItemType::FoodBigObstacle, true, 38},
      {0, 0, ItemType::FoodObstacle, true, 2},
      {44, 2, ItemType::Obstacle, false, 152},
      {45, 2, ItemType::Obstacle, false, 158},
      {300, 2, ItemType::Obstacle, false, 158},
      {9, 2, ItemType::Trap, false, 3},  // not an obstacle: its authored health
  };
  World& w = MakeRing({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "world " << c.world << " rank " << c.index << " kind "
                                      << static_cast<int>(c.type) << (c.bonus ? " bonus" : ""));
    Data::SetWorld(c.world);
    w.isBonus = c.bonus;
    Item* item = Instantiate(Template<Item>("rock"));
    item->type = c.type;
    item->obstacleIndex = c.index;
    // The health is worked out here from the world, bonus, kind and rank, so these four have to be
    // set before.
    item->Randomize();
    EXPECT_EQ(item->healthMax, c.health);
  }
}

// A body bumping into a standing item wobbles its model; a broken one stays still.
TEST_F(FillTest, ABumpWobblesAStandingItem) {
  MakeRing({0, 0});
  for (const bool standing : {true, false}) {
    SCOPED_TRACE(standing ? "standing" : "broken");
    // The second bush stands 20 further along, out of the way of the first ball.
    const Vec3 at(200.f + (standing ? 0.f : 20.f), 0.f, 0.f);
    Item* bush = Instantiate(*assets.library().Load("playground/bush").root->GetComponent<Item>());
    bush->transform().SetPosition(at);
    // A trigger would let the ball pass through; a solid collider is bumped into.
    bush->coll->SetTrigger(false);
    // Health 0 of 3 makes the bush a broken one before the ball arrives.
    if (!standing) bush->health->Set(0, 3);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(at + Vec3(-2.f, 0.6f, 0.f));
    auto* body = ball->AddComponent<Rigidbody>();
    // Without gravity the ball flies level and meets the bush 0.6 above its foot.
    body->useGravity = false;
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    body->SetVelocity(Vec3(8.f, 0.f, 0.f));
    const Quat turn = bush->model->localRotation();
    float wobble = 0.f;
    for (int i = 0; i < 30; ++i) {
      Frame();
      // The angle between the model's turn now and at rest. The largest one is kept, since a
      // wobble swings back and may be over by the last frame.
      wobble = std::max(
          wobble, glm::degrees(glm::angle(bush->model->localRotation() * glm::inverse(turn))));
    }
    if (standing)
      EXPECT_GT(wobble, 0.5f);
    else
      EXPECT_EQ(wobble, 0.f);
  }
}

TEST_F(FillTest, OldEyesDressThePlayersHead) {
  World& w = MakeRing({0, 0});
  Head& head = *player().creature->head;
  // Looks the mesh up anew on each call, so it shows what SetEyes() has just changed.
  auto eyeMesh = [&head] { return head.eyes[0]->GetComponent<MeshRenderer>()->mesh; };
  w.SetEyes(true);
  EXPECT_TRUE(World::oldEyes());
  EXPECT_EQ(eyeMesh(), head.eyeTypes[2]);
  w.SetEyes(false);
  EXPECT_FALSE(World::oldEyes());
  EXPECT_EQ(eyeMesh(), head.eyeTypes[0]);
}

// A world whose ring could fill nothing, named by file, object and field.
TEST(BrokenWorlds, TheCheckNamesTheFileTheObjectAndTheField) {
  hatch::test::TempDir dir;
  dir.Write("scene.json", R"({"objects": []})");
  // Has no collider set, which the check reports for each world item like it; Spike below has one.
  dir.Write("items/loose.json", R"({"name": "Loose", "components": [
      {"type": "Item", "fields": {"type": "Food"}}]})");
  // A trap, while the places in Meadow take Food and Treasure, so it fits nowhere.
  dir.Write("items/spike.json", R"({"name": "Spike", "components": [
      {"type": "Item", "fields": {"type": "Trap", "coll": "#:BoxCollider"}},
      {"type": "BoxCollider"}]})");
  // P0 can be filled by Loose. P1 asks for a treasure, which none of the worlds below has among
  // its items.
  dir.Write("tiles/meadow.json", R"({"name": "Meadow", "components": [{"type": "Tile", "fields": {
      "places": ["#P0:Place", "#P1:Place"]}}], "children": [
      {"name": "P0", "components": [{"type": "Place", "fields": {"types": ["Food"]}}]},
      {"name": "P1", "components": [{"type": "Place", "fields": {"types": ["Treasure"]}}]}]})");
  // Weightless can draw no other tile than this one, so its weights add up to 0.
  dir.Write("tiles/dune.json", R"({"name": "Dune", "components": [{"type": "Tile", "fields": {
      "weight": 0}}]})");
  // Names a centre but no tiles for the eight cells around it.
  dir.Write("worlds/bare.json", R"({"name": "Bare", "components": [{"type": "World", "fields": {
      "tileCount": [3, 3], "centerTemplate": "@tiles/meadow"}}]})");
  dir.Write("worlds/weightless.json", R"({"name": "Weightless", "components": [
      {"type": "World", "fields": {"tileCount": [3, 3], "centerTemplate": "@tiles/meadow",
       "tileTemplates": ["@tiles/dune"], "items": ["@items/loose", "@items/spike"]}}]})");
  dir.Write("worlds/heavy.json", R"({"name": "Heavy", "components": [
      {"type": "World", "fields": {"tileCount": [3, 3], "centerTemplate": "@tiles/meadow",
       "tileTemplates": ["@tiles/meadow"], "items": ["@items/loose"]}}]})");
  std::ostringstream out;
  // The result says that the check failed, not how often: the report holds several problems.
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  const std::string report = out.str();
  EXPECT_THAT(report, HasSubstr("worlds/bare.json: Bare: World: tileTemplates: a ring of 9 tiles "
                                "draws every cell but the centre from here"));
  EXPECT_THAT(report, HasSubstr("worlds/weightless.json: Weightless: World: items[0] (Loose): "
                                "Item: coll: an item needs its solid collider"));
  EXPECT_THAT(report, HasSubstr("worlds/weightless.json: Weightless: World: items[1] (Spike): "
                                "Item: type: no place of the world's tiles takes Trap"));
  EXPECT_THAT(report, HasSubstr("worlds/weightless.json: Weightless: World: centerTemplate "
                                "(Meadow) places[1].types: Treasure fits none"));
  EXPECT_THAT(report, HasSubstr("worlds/heavy.json: Heavy: World: tileTemplates[0] (Meadow) "
                                "places[1].types: Treasure fits none of the world's items"));
  EXPECT_THAT(report, HasSubstr("worlds/weightless.json: Weightless: World: tileTemplates: the "
                                "weights add up to 0"));
  // Loose is a Food and P0 takes Food, so a complaint about that place would be a false alarm.
  EXPECT_THAT(report, ::testing::Not(HasSubstr("Heavy: World: tileTemplates[0] (Meadow) "
                                               "places[0]")))
      << "berries fit there";
}

}  // namespace
}  // namespace hatch::testing
