#include <algorithm>
#include <functional>

#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class Triggers : public PhysicsTest {
 protected:
  // A kinematic sensor, the way a creature's head carries one.
  GameObject* Sensor(const Vec3& at, float radius = 0.5f) {
    GameObject* go = Object("sensor", at);
    Listen(go);
    Body(go, true);
    Sphere(go, radius, true);
    return go;
  }
  GameObject* Item(const std::string& name, const Vec3& at) {
    GameObject* go = Object(name, at);
    Listen(go);
    Box(go, Vec3(1.f));
    return go;
  }
};

TEST_F(Triggers, ASensorSweepingPastThreeItemsEntersAndLeavesEachInOrder) {
  Item("a", {0, 0, 0});
  Item("b", {3, 0, 0});
  Item("c", {6, 0, 0});
  GameObject* sensor = Sensor({-3, 0, 0});
  for (float x = -3; x <= 9; x += 0.25f) {
    sensor->transform().SetPosition({x, 0, 0});
    Fixed(1);
  }
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter a", "sensor exit a", "sensor enter b",
                                   "sensor exit b", "sensor enter c", "sensor exit c"}));
  // The items hear it too.
  EXPECT_EQ(Take("b"), (Lines{"b enter sensor", "b exit sensor"}));
}

// What a callback starts (a punch tween, a delayed call) belongs to the component hearing it.
TEST_F(Triggers, EveryCallbackRunsWithItsListenerAsTheOwner) {
  GameObject* item = Item("item", {0, 0, 0});
  GameObject* sensor = Sensor({0.4f, 0, 0});
  GameObject* ball = Object("ball", {-3, 0, 0});
  Listen(ball);
  Body(ball, false);
  Sphere(ball, 0.5f);
  ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Fixed(30);
  sensor->transform().SetPosition({5, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item", "sensor exit item"}));
  EXPECT_EQ(Take("ball"), (Lines{"ball hit item"}));
  for (GameObject* go : {item, sensor, ball}) {
    SCOPED_TRACE(go->name);
    EXPECT_EQ(go->GetComponent<Listener>()->foreignOwners, 0);
  }
}

TEST_F(Triggers, AnOverlapIsEnteredOnceWhileItLasts) {
  Item("a", {0, 0, 0});
  GameObject* sensor = Sensor({0.4f, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter a"}));
  for (int i = 0; i < 20; ++i) {  // wobbling inside keeps the one overlap
    sensor->transform().SetPosition({0.4f - 0.02f * static_cast<float>(i % 3), 0, 0});
    Fixed(1);
  }
  EXPECT_EQ(Take("sensor"), Lines{});
}

// Overlaps that begin or end in the same step are told in the order the colliders joined
// the world, whatever order the broadphase finds them in (items spread over several cells).
TEST_F(Triggers, OverlapsOfOneStepAreToldInTheOrderTheCollidersJoined) {
  const Lines names{"f", "c", "a", "e", "b", "d"};
  const Vec3 at[] = {{9, 0, 9}, {-9, 0, 0}, {0, 0, -9}, {9, 0, -9}, {-9, 0, 9}, {0, 0, 0}};
  for (std::size_t i = 0; i < names.size(); ++i) Item(names[i], at[i]);
  Fixed(1);
  GameObject* sensor = Sensor({0, 0, 0}, 15.f);
  Fixed(1);
  Lines enters, exits;
  for (const std::string& n : names) {
    enters.push_back("sensor enter " + n);
    exits.push_back("sensor exit " + n);
  }
  EXPECT_EQ(Take("sensor"), enters);
  sensor->transform().SetPosition({100, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), exits);
}

// The statics near a moving proxy are copied beside it; whatever happens to one it holds must
// still be heard, and crossing into other cells while holding one tells nothing new.
TEST_F(Triggers, ASensorHoldingAnItemHearsEachWayItGoesAndComesBack) {
  struct Case {
    const char* name;
    Vec3 size;  // of the item, at the origin
    std::function<void(GameObject*& item, GameObject& sensor)> change;
    Lines heard;
  };
  const std::vector<Case> cases = {
      {"moved away for a step and back",
       Vec3(1.f),
       [this](GameObject*& item, GameObject&) {
         item->transform().SetPosition({20, 0, 0});
         Fixed(1);
         item->transform().SetPosition({0, 0, 0});
         Fixed(1);
       },
       {"sensor exit item", "sensor enter item"}},
      {"replaced by another in its place",
       Vec3(1.f),
       [this](GameObject*& item, GameObject&) {
         DestroyImmediate(item);
         item = Item("other", {0, 0, 0});
         Fixed(1);
       },
       {"sensor exit item", "sensor enter other"}},
      {"held across cells",
       {20, 1, 1},
       [this](GameObject*&, GameObject& sensor) {
         for (float x = 0.5f; x >= -9; x -= 0.5f) {
           sensor.transform().SetPosition({x, 0, 0});
           Fixed(1);
         }
       },
       {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameObject* item = Object("item", {0, 0, 0});
    Listen(item);
    Box(item, test.size);
    GameObject* sensor = Sensor({0.5f, 0, 0});
    Fixed(1);
    ASSERT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
    test.change(item, *sensor);
    EXPECT_EQ(Take("sensor"), test.heard);
    DestroyImmediate(sensor);
    DestroyImmediate(item);
    Take();
  }
}

// Each way a collider can go away sends its exits at once, exactly once.
TEST_F(Triggers, AColliderThatGoesAwayMidOverlapSendsOneExitAtOnce) {
  struct Case {
    const char* name;
    void (*goAway)(GameObject& item, Runtime& rt);
  };
  const Case cases[] = {
      {"disabled",
       [](GameObject& item, Runtime&) { item.GetComponent<Collider>()->SetEnabled(false); }},
      {"deactivated", [](GameObject& item, Runtime&) { item.SetActive(false); }},
      {"destroyed",  // at the end of the frame
       [](GameObject& item, Runtime& rt) {
         Destroy(&item);
         rt.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* item = Item("item", {0, 0, 0});
    GameObject* sensor = Sensor({0.5f, 0, 0});
    Fixed(1);
    ASSERT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
    Take();
    c.goAway(*item, rt);
    EXPECT_EQ(Take("sensor"), (Lines{"sensor exit item"}));
    Fixed(3);
    EXPECT_EQ(Take("sensor"), Lines{});
    DestroyImmediate(sensor);
    if (std::string(c.name) != "destroyed") DestroyImmediate(item);
    Take();
  }
}

TEST_F(Triggers, DeactivatingTheSensorsObjectEmptiesWhatItHeld) {
  Item("a", {0, 0, 0});
  Item("b", {1, 0, 0});
  // The listener comes first, so it is switched off before the collider goes.
  GameObject* sensor = Sensor({0.5f, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor").size(), 2u);
  sensor->SetActive(false);
  Lines exits = Take("sensor");
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (Lines{"sensor exit a", "sensor exit b"}));
  // Back on, it finds them again.
  sensor->SetActive(true);
  Fixed(1);
  EXPECT_EQ(Take("sensor").size(), 2u);
}

TEST_F(Triggers, AChildCollidersEventsReachItsBodysObject) {
  GameObject* creature = Object("creature", {0, 0, 0});
  Listen(creature);
  Body(creature, true);
  GameObject* chest = Object("chest", {0, 0, 0}, &creature->transform());
  Listen(chest);
  Sphere(chest, 0.5f);
  GameObject* food = Object("food", {5, 0, 0});
  Listen(food);
  Sphere(food, 0.5f, true);
  Fixed(1);
  EXPECT_EQ(chest->GetComponent<Collider>()->attachedRigidbody(),
            creature->GetComponent<Rigidbody>());

  creature->transform().SetPosition({4.5f, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("creature"), (Lines{"creature enter food"}));
  EXPECT_EQ(Take("chest"), (Lines{"chest enter food"}));
  EXPECT_EQ(Take("food"), (Lines{"food enter chest"}));
}

TEST_F(Triggers, EachColliderOfABodyEntersOnceAndTheBodyNeverMeetsItself) {
  GameObject* creature = Object("creature", {0, 0, 0});
  Listen(creature);
  Body(creature, true);
  Sphere(Object("front", {0.3f, 0, 0}, &creature->transform()), 0.5f);
  Sphere(Object("back", {-0.3f, 0, 0}, &creature->transform()), 0.5f);
  // Its own sensor overlaps both of its own colliders.
  Sphere(Object("head", {0, 0, 0}, &creature->transform()), 1.f, true);
  GameObject* zone = Object("zone", {0, 0, 0});
  Listen(zone);
  Box(zone, Vec3(2.f), true);
  Fixed(5);
  Lines heard = Take("zone");
  std::sort(heard.begin(), heard.end());
  // One enter per collider of the body; the sensor meets the zone too.
  EXPECT_EQ(heard, (Lines{"zone enter back", "zone enter front", "zone enter head"}));
  Lines own = Take("creature");
  EXPECT_EQ(std::count(own.begin(), own.end(), "creature enter head"), 0);
  EXPECT_EQ(own.size(), 3u);
}

TEST_F(Triggers, AColliderWithNoBodyFollowsItsTransform) {
  GameObject* sensor = Sensor({0, 0, 0});
  GameObject* item = Item("item", {10, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), Lines{});
  item->transform().SetPosition({0.5f, 0, 0});  // a recycled tile moves its items
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
  item->transform().SetPosition({-10, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor exit item"}));
  (void)sensor;
}

// A sensor moving only with its body is placed from the body's pose: turned and scaled with
// it, as its transform is.
TEST_F(Triggers, ASensorIsCarriedWhereItsTurnedAndScaledBodyTakesIt) {
  Item("right", {2, 0, 3})->GetComponent<BoxCollider>()->SetSize(Vec3(0.5f));
  Item("ahead", {0, 0, 3});
  GameObject* creature = Object("creature", {0, 0, 0});
  creature->transform().SetRotation(glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0)));
  creature->transform().SetLocalScale(Vec3(2));
  Body(creature, false)->SetFreezeRotation(true);
  creature->AddComponent<Driver>()->velocity = {0, 0, 1};
  GameObject* head = Object("head", {0, 0, 0}, &creature->transform());
  head->transform().SetLocalPosition({0, 0, 1});  // (2, 0, 0) in the world
  Listen(head);
  Sphere(head, 0.25f, true);
  Fixed(250);
  EXPECT_EQ(Take("head"), (Lines{"head enter right", "head exit right"}));
  EXPECT_NEAR(head->transform().position().x, 2.f, 1e-4f);
}

TEST_F(Triggers, NothingIsReportedBetweenTwoCollidersWithoutBodies) {
  GameObject* zone = Object("zone", {0, 0, 0});
  Listen(zone);
  Box(zone, Vec3(2.f), true);
  Item("item", {0, 0, 0});
  Fixed(3);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Triggers, ReparentingUnderABodyMakesTheColliderPartOfIt) {
  GameObject* creature = Object("creature", {0, 0, 0});
  Listen(creature);
  Body(creature, true);
  GameObject* mouth = Object("mouth", {0, 0, 0});  // an active static object elsewhere
  Sphere(mouth, 0.5f);
  GameObject* zone = Object("zone", {0, 0, 0});
  Box(zone, Vec3(1.f), true);
  Fixed(1);
  EXPECT_EQ(Take("creature"), Lines{});

  mouth->transform().SetParent(&creature->transform());
  Fixed(1);
  EXPECT_EQ(mouth->GetComponent<Collider>()->attachedRigidbody(),
            creature->GetComponent<Rigidbody>());
  EXPECT_EQ(Take("creature"), (Lines{"creature enter zone"}));
}

TEST_F(Triggers, ACollidersShapeFollowsItsObjectsScale) {
  GameObject* sensor = Sensor({0, 0, 0});
  Item("item", {2, 0, 0});
  Fixed(1);
  EXPECT_EQ(Take("sensor"), Lines{});
  sensor->transform().SetLocalScale(Vec3(3.f));  // radius 1.5 now reaches the box at 1.5
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
}

TEST_F(Triggers, ABodyThatDetectsNoCollisionsHearsNothing) {
  GameObject* sensor = Sensor({0, 0, 0});
  sensor->GetComponent<Rigidbody>()->detectCollisions = false;
  Item("item", {0.5f, 0, 0});
  Fixed(2);
  EXPECT_EQ(Take(), Lines{});
  sensor->GetComponent<Rigidbody>()->detectCollisions = true;
  Fixed(2);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter item"}));
}

// An insect's catch volume switches itself off when the first creature touches it.
class CatchOnce : public Component {
  HATCH_COMPONENT(CatchOnce, Component)
 public:
  void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};
HATCH_REGISTER(CatchOnce, [](auto&) {})

TEST_F(Triggers, ATriggerSwitchedOffByItsOwnEnterLeavesNoEntryBehind) {
  GameObject* insect = Object("insect", {0, 0, 0});
  Listen(insect);
  insect->AddComponent<CatchOnce>();
  Sphere(insect, 0.5f, true);
  for (const char* name : {"first", "second"}) {
    GameObject* creature = Object(name, {0.3f, 0, 0});
    Listen(creature);
    Body(creature, true);
    Sphere(creature, 0.5f);
  }
  Fixed(1);
  // Only one creature got in; whoever heard an enter also heard its exit.
  Lines heard = Take();
  const auto count = [&](const std::string& line) {
    return std::count(heard.begin(), heard.end(), line);
  };
  EXPECT_EQ(count("insect enter first") + count("insect enter second"), 1);
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(count(std::string(name) + " enter insect"),
              count(std::string(name) + " exit insect"));
    EXPECT_EQ(count("insect enter " + std::string(name)),
              count("insect exit " + std::string(name)));
  }
  Fixed(2);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Triggers, ACapsuleLiesAlongItsDirection) {
  Item("along", {1.8f, 0, 0});
  Item("across", {0, 1.8f, 0});
  GameObject* sensor = Object("sensor", {0, 0, 0});
  Listen(sensor);
  Body(sensor, true);
  auto* capsule = sensor->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3);  // reaches x = ±1.5
  capsule->SetDirection(0);
  capsule->SetTrigger(true);
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter along"}));
}

}  // namespace
}  // namespace hatch::testing
