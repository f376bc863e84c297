/*
 * Counts how often a moving ball is told that it hit something, to show that a touch is announced
 * when it begins and not again while it lasts. Scenes are built from the class's helpers, run with
 * Fixed and read through Heard, which counts matching journal lines. The first test runs several
 * scenes in one runtime, so each is torn down before the next is built.
 */
#include <algorithm>
#include <functional>

#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class Contacts : public PhysicsTest {
 protected:
  GameObject* Ground() {
    GameObject* ground = Object("ground", {0, -0.5f, 0});
    Box(ground, {200, 1, 200});
    return ground;
  }
  GameObject* Ball(const Vec3& at, bool gravity) {
    GameObject* ball = Object("ball", at);
    Listen(ball);
    Body(ball, false, gravity);
    Sphere(ball, 0.5f);
    return ball;
  }
  // Taking with no label empties the journal, so a call counts only what came since the last one.
  int Heard(const std::string& line) {
    const Lines lines = Take();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// Items punch on every enter: a lasting contact must be announced once.
TEST_F(Contacts, ALastingContactIsEnteredOnce) {
  struct Case {
    const char* name;
    std::function<void()> build;
    const char* line;
  };
  const Case cases[] = {
      {"walking on the floor",
       [this] {
         Ground();
         Ball({0, 0.5f, 0}, true)->AddComponent<Driver>()->velocity = {3, 0, 1};
       },
       "ball hit ground"},
      {"rolling on the floor",
       [this] {
         Ground();
         Ball({0, 0.5f, 0}, true)->GetComponent<Rigidbody>()->SetVelocity({4, 0, 2});
       },
       "ball hit ground"},
      {"sliding along a wall",
       [this] {
         // The near face is at z 1, so the ball of radius 0.5 touches it after moving half a unit.
         GameObject* wall = Object("wall", {0, 0, 1.5f});
         Box(wall, {200, 4, 1});
         Ball({0, 0, 0}, false)->AddComponent<Driver>()->velocity = {4, 0, 1};
       },
       "ball hit wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    Fixed(150);  // three seconds
    EXPECT_EQ(Heard(c.line), 1);
    // A copy, since destroying roots may change the scene's own list during the loop.
    const std::vector<Transform*> roots = rt.scene().roots();
    for (Transform* root : roots) DestroyImmediate(&root->gameObject());
    Take();
  }
}

TEST_F(Contacts, ALandingAfterAJumpIsEnteredAgain) {
  Ground();
  GameObject* ball = Ball({0, 0.5f, 0}, true);
  Fixed(10);
  EXPECT_EQ(Heard("ball hit ground"), 1);
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});  // up for about 0.8 s
  Fixed(100);
  EXPECT_EQ(Heard("ball hit ground"), 1);
}

}  // namespace
}  // namespace hatch::testing
