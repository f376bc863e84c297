/*
 * Wakes the shipped scene on chosen dates and checks which world templates the game holds and
 * which world it builds. SceneOn puts a fixed clock and a memory store in place before its last
 * member loads the assets, so what wakes with the scene sees that date. Data's caches are dropped
 * at both ends of a scene's life, so values read under one date do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/Data.h"
#include "core/Game.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "world/World.h"

namespace hatch {
namespace {

// The shipped scene woken on a fixed local date.
struct SceneOn {
  // The body runs after the members are built, so it also drops what was cached while the assets
  // loaded.
  explicit SceneOn(int year, int month, int day) : clock(LocalTime{year, month, day, 12}) {
    Data::ForgetCaches();
  }
  ~SceneOn() { Data::ForgetCaches(); }

  // The order of the members matters: the device points at the clock and the scope at the store,
  // and both must stand before the assets load. Destruction runs the other way round.
  FixedClock clock;
  DeviceScope device{Device{.clock = &clock}};
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
};

const World* Template(const std::string& name) {
  return Templates::Get("world/worlds/" + name)->GetComponent<World>();
}

// Pads to two digits: 7 gives world_07 and 12 gives world_12.
std::string WorldName(int index) {
  return (index < 10 ? "world_0" : "world_") + std::to_string(index);
}

TEST(Season, InLateDecemberTheFieldWorldsAreWinterOnesAndNoOtherWorldChanges) {
  struct Case {
    int year, month, day;
    bool winter;
  };
  // The dates sit on both sides of the edges, 19 and 20 December, 31 December and 2 January. The
  // 24th of two other months shows that the day alone is not enough.
  const Case cases[] = {{2026, 12, 5, false},  {2026, 12, 19, false}, {2026, 12, 20, true},
                        {2026, 12, 24, true},  {2026, 12, 31, true},  {2027, 1, 2, false},
                        {2026, 11, 24, false}, {2026, 6, 24, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    SceneOn scene(c.year, c.month, c.day);
    ASSERT_TRUE(scene.assets.errors().empty()) << scene.assets.errors().front().ToString();
    const Game* game = Game::active();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->worldTemplates.size(), 15u);
    // Only the first three differ: on 24 December index 2 is winter_02 while index 3 stays
    // world_03. The pointers are compared, so it must be the library's own template.
    for (int i = 0; i < 15; ++i) {
      const std::string expected =
          c.winter && i < 3 ? "winter_0" + std::to_string(i) : WorldName(i);
      EXPECT_EQ(game->worldTemplates[static_cast<size_t>(i)].get(), Template(expected))
          << "world " << i << " should be " << expected;
    }
  }
}

TEST(Season, OnChristmasEveTheGameBuildsWorldZeroFromTheWinterTemplate) {
  for (const auto& [day, expected] : {std::pair{24, "Winter00"}, std::pair{5, "World00"}}) {
    SCOPED_TRACE(day);
    SceneOn scene(2026, 12, day);
    ASSERT_TRUE(scene.assets.errors().empty()) << scene.assets.errors().front().ToString();
    scene.rt.Step();  // Game::Start builds the stored world, index 0
    EXPECT_EQ(Data::world(), 0) << "the world index is the save's, never the season's";
    const World* world = Game::active()->world.get();
    ASSERT_NE(world, nullptr);
    // rfind from position 0 can match only at the start, so this tests a prefix and lets the name
    // go on after it.
    EXPECT_EQ(world->gameObject().name.rfind(expected, 0), 0u) << world->gameObject().name;
  }
}

}  // namespace
}  // namespace hatch
