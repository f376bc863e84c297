// The shipped tutorial's markers walked through by the player's creature, and the step it
// stores.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "creatures/Player.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "screens/Tutorial.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

class TutorialTest : public ShippedScene {
 protected:
  void SetUp() override {
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    Game::active()->Play();
    rt.Advance(3.f);  // hatched: the creature's body is out of the egg
  }
  // The shipped tutorial laid into the world, woken on the next frame.
  Tutorial* Lay() {
    const GameObject* templ = Templates::Get("world/tutorial");
    EXPECT_NE(templ, nullptr);
    if (!templ) return nullptr;
    GameObject* guide = Instantiate(*templ, &Game::ActiveWorld()->transform());
    Frame();
    return guide->GetComponentInChildren<Tutorial>(true);
  }
  // The player's creature walks onto the marker where it stands now.
  void WalkInto(const Tutorial& tutorial) {
    Player* player = Game::ActivePlayer();
    player->transform().SetPosition(tutorial.transform().position());
    Frames(3);
  }
  bool Up(const Tutorial& tutorial) const {
    return tutorial.gameObject().activeInHierarchy() && tutorial.coll->enabled() &&
           tutorial.transform().localScale().x > 0.99f;
  }
};

TEST_F(TutorialTest, ThreeMarkersInTurnStoreThreeAndTheTutorialNeverShowsAgain) {
  Tutorial* tutorial = Lay();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->positions.size(), 3u);
  ASSERT_EQ(tutorial->gameObject().name, "Tutorial") << "the save key";
  rt.Advance(0.6f);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Up(*tutorial));
    EXPECT_EQ(tutorial->transform().position(), tutorial->positions[step]->position());
    WalkInto(*tutorial);
    EXPECT_EQ(Data::Get("Tutorial", 0), step + 1);
    EXPECT_FALSE(tutorial->coll->enabled()) << "passed once";
    WalkInto(*tutorial);
    EXPECT_EQ(Data::Get("Tutorial", 0), step + 1);
    if (step < 2) {
      rt.Advance(0.5f + tutorial->delays[step + 1] - 0.1f);
      EXPECT_FALSE(tutorial->coll->enabled()) << "the next one waits its delay";
      rt.Advance(0.7f);  // shown and popped in
    }
  }
  rt.Advance(0.6f);
  EXPECT_TRUE(tutorial->isComplete());
  EXPECT_FALSE(tutorial->gameObject().activeInHierarchy());

  Tutorial* again = Lay();  // the next build of the world
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->gameObject().activeInHierarchy());
}

TEST_F(TutorialTest, OnlyThePlayersBodyPassesAStepAndTheStepReachedHoldsOnANewBuild) {
  Data::Set("Tutorial", 1);
  Tutorial* tutorial = Lay();
  ASSERT_NE(tutorial, nullptr);
  rt.Advance(0.6f);
  EXPECT_EQ(tutorial->transform().position(), tutorial->positions[1]->position());
  // A body that is no player's leaves it standing.
  GameObject* stranger = GameObject::Create("Stranger");
  tutorial->OnTriggerEnter(*stranger->AddComponent<SphereCollider>());
  EXPECT_EQ(Data::Get("Tutorial", 0), 1);
  EXPECT_TRUE(Up(*tutorial));
}

}  // namespace
}  // namespace hatch::testing
