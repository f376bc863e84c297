/*
 * Opens the gallery, groups the characters found in the scene by creature id, and compares their
 * stages and movement with the creature templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/gallery/Gallery.h"
#include "tests/creatures/CreatureFixture.h"

namespace hatch::testing {
namespace {

using GalleryTest = CreatureFixture;

// The gallery grows each kind to every stage by its own stage steps and keeps them walking.
TEST_F(GalleryTest, ShowsEveryKindAtEveryStageWalking) {
  ASSERT_TRUE(ShowGallery());
  Frames(2);
  EXPECT_EQ(rt.scene().Find("Playground"), nullptr);
  std::map<std::string, std::vector<int>> steps;
  std::map<const Character*, Vec3> start;
  for (Character* c : FindObjectsOfType<Character>()) {
    steps[c->creature->id].push_back(c->creature->index);
    start[c] = c->transform().position();
  }
  ASSERT_EQ(steps.size(), 8u);
  for (const char* kind : kKinds) {
    const Creature& templ = Kind(kind);
    // Running totals of the stage steps, from 0: steps of 2 and 3 would give 0, 2, 5.
    std::vector<int> expected{0};
    for (int n : templ.evolvesCount) expected.push_back(expected.back() + n);
    std::vector<int>& got = steps[templ.id];
    // Sorted so that the order of finding doesn't matter; a missing or doubled stage still fails.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << kind;
  }
  Frames(120);
  for (const auto& [c, at] : start) {
    // Straight-line distance from the start: they must move, yet stay near their place.
    EXPECT_GT(glm::distance(c->transform().position(), at), 0.5f) << c->creature->id;
    EXPECT_LT(glm::distance(c->transform().position(), at), 3.f) << c->creature->id;
  }
}

}  // namespace
}  // namespace hatch::testing
