/*
 * Pins down the order and timing of component hooks as objects are created, activated, reparented
 * and destroyed. Recorders write "label.Hook" lines to a shared journal, which the fixture clears
 * before each test. A test acts, steps the runtime and compares what Take returns; as Take also
 * empties the journal, each comparison covers only what came since the last one, and a bare Take()
 * throws setup lines away. Some components here change the scene from inside their own hooks, to
 * test the loops that call them.
 */
#include <gtest/gtest.h>

#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

namespace hatch {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // On an active object, Awake and OnEnable run inside AddComponent and are logged under the
  // default label "r". Under an inactive parent they wait, and so carry the given label.
  Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    auto* r = GameObject::Create(label, parent)->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  Lines Take() {
    Lines l = Journal();
    Journal().clear();
    return l;
  }
  Runtime rt;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>()->label = "a";
  // Awake and OnEnable ran inside AddComponent, before the label was set.
  EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
  rt.Step();
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update"}));
  rt.Step();
  EXPECT_EQ(Take(), (Lines{"a.Update"}));
}

// Makes a recorder from inside its own Update, once.
class Spawner : public Behaviour {
  HATCH_COMPONENT(Spawner, Behaviour)
 public:
  void Update() override {
    Journal().push_back("spawner.Update");
    // Update comes every frame, so without this flag the second step would make another child.
    if (done_) return;
    done_ = true;
    auto* r = GameObject::Create("child")->AddComponent<Recorder>();
    r->label = "child";
  }

 private:
  bool done_ = false;
};
HATCH_REGISTER(Spawner, [](auto&) {})

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartOnTheNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  rt.Step();
  EXPECT_EQ(Take(), (Lines{"spawner.Update", "r.Awake", "r.OnEnable"}));
  rt.Step();
  // A frame's pending Start calls run before its updates, so the child's Start precedes even the
  // older spawner's Update.
  EXPECT_EQ(Take(), (Lines{"child.Start", "spawner.Update", "child.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForAwakeUntilActivated) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  Make("c", &parent->transform());
  rt.Step();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnEnable"}));  // Awake only once
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndBack) {
  auto* parked = GameObject::Create("parked");
  parked->SetActive(false);
  auto* item = Make("item");
  Take();
  // The item's own active flag is untouched; the inactive parent alone is enough to disable it.
  item->transform().SetParent(&parked->transform(), false);
  EXPECT_EQ(Take(), (Lines{"item.OnDisable"}));
  EXPECT_FALSE(item->isActiveAndEnabled());
  item->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Lines{"item.OnEnable"}));
  EXPECT_TRUE(item->isActiveAndEnabled());
}

TEST_F(Lifecycle, DisabledComponentsGetNoUpdateAndStartWaitsForEnable) {
  auto* r = Make("r");
  Take();
  // Disabled before the first step, so Start is still owed and comes on the first frame after
  // enabling.
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
  rt.StepFrames(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  rt.Step();
  EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* parent = Make("p");
  auto* child = Make("c", &parent->transform());
  // Handles are needed for the checks after the step, since the raw pointers dangle by then.
  Ref<GameObject> handle(&parent->gameObject());
  Ref<Recorder> childHandle(child);
  rt.Step();
  Take();
  Destroy(&parent->gameObject());
  EXPECT_TRUE(handle);  // still there until the frame ends
  rt.Step();
  const Lines l = Take();
  // The doomed objects still get this frame's Update. Then the whole tree is disabled, parent
  // first, before the first OnDestroy runs.
  EXPECT_EQ(l, (Lines{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                      "c.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(handle.get(), nullptr);
}

// Destroys every recorder it can find while the update loop runs.
class Reaper : public Behaviour {
  HATCH_COMPONENT(Reaper, Behaviour)
 public:
  void Update() override {
    // Recorders made before and after the reaper are all marked while the update loop is still
    // walking its list. Destroy leaves them in place until the frame ends, so the loop can carry
    // on.
    for (Recorder* r : FindObjectsOfType<Recorder>()) Destroy(&r->gameObject());
    Destroy(&gameObject());
  }
};
HATCH_REGISTER(Reaper, [](auto&) {})

TEST_F(Lifecycle, DestroyDuringIterationIsSafe) {
  for (int i = 0; i < 20; ++i) Make("r" + std::to_string(i));
  GameObject::Create("reaper")->AddComponent<Reaper>();
  for (int i = 0; i < 20; ++i) Make("s" + std::to_string(i));
  rt.Step();
  EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
  EXPECT_TRUE(rt.scene().roots().empty());
  rt.StepFrames(2);  // lists were compacted; nothing dangling is called
}

// Parks itself in a pool as it is disabled, leaving its old parent's child list.
class Parker : public Recorder {
  HATCH_COMPONENT(Parker, Recorder)
 public:
  Transform* pool = nullptr;
  // The base call logs the line first. The move then changes the old parent's child list while
  // that parent's deactivation or destruction is still going through it.
  void OnDisable() override {
    Recorder::OnDisable();
    transform().SetParent(pool, false);
  }
};
HATCH_REGISTER(Parker, [](auto&) {})

class Parking : public Lifecycle {
 protected:
  void SetUp() override {
    Lifecycle::SetUp();
    pool = GameObject::Create("pool");
    pool->SetActive(false);
    parent = Make("p");
    // Created ahead of the sibling, so when it leaves, "b" slides from child 1 to child 0. A plain
    // walk by index would then skip "b".
    parker = GameObject::Create("a", &parent->transform())->AddComponent<Parker>();
    parker->label = "a";
    // Must be set before the first OnDisable, which reparents to it; a null pool would make the
    // parker an active root instead.
    parker->pool = &pool->transform();
    sibling = Make("b", &parent->transform());
    // Gets the Start calls out of the way, so the tests see only updates and teardown.
    rt.Step();
    Take();
  }
  GameObject* pool;
  Recorder* parent;
  Parker* parker;
  Recorder* sibling;
};

TEST_F(Parking, DeactivatingTheParentStillReachesEverySibling) {
  parent->gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Lines{"p.OnDisable", "a.OnDisable", "b.OnDisable"}));
  EXPECT_EQ(parker->transform().parent(), &pool->transform());
  rt.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Parking, DestroyingTheParentStillDestroysEverySibling) {
  Ref<Recorder> siblingHandle(sibling);
  Destroy(&parent->gameObject());
  rt.Step();
  // There is no "a.OnDestroy": the parker left the tree during its OnDisable, ahead of the destroy
  // calls, so it lives on in the pool.
  EXPECT_EQ(Take(), (Lines{"p.Update", "a.Update", "b.Update", "p.OnDisable", "a.OnDisable",
                           "b.OnDisable", "p.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(siblingHandle);
  EXPECT_EQ(parker->transform().parent(), &pool->transform());
  rt.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, RootsKeepTheirOrderAsObjectsComeAndGo) {
  std::vector<GameObject*> o;
  for (int i = 0; i < 5; ++i) o.push_back(GameObject::Create("o" + std::to_string(i)));
  // Leaves the roots only when the frame ends, while o[3] goes at once; the order of the rest must
  // survive both kinds of removal.
  Destroy(o[1]);
  DestroyImmediate(o[3]);
  GameObject::Create("child", &o[0]->transform());
  // Going under o[2] and back to no parent takes o[4] out of the roots and appends it again, so it
  // ends up last.
  o[4]->transform().SetParent(&o[2]->transform());
  o[4]->transform().SetParent(nullptr);
  rt.Step();
  Lines names;
  for (Transform* root : rt.scene().roots()) names.push_back(root->gameObject().name);
  EXPECT_EQ(names, (Lines{"o0", "o2", "o4"}));
  EXPECT_EQ(o[2]->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(o[4]->transform().GetSiblingIndex(), 2);
  o[4]->transform().SetAsFirstSibling();
  EXPECT_EQ(rt.scene().roots()[0], &o[4]->transform());
  EXPECT_EQ(o[0]->transform().GetSiblingIndex(), 1);
  rt.scene().Clear();
  EXPECT_TRUE(rt.scene().roots().empty());
}

TEST_F(Lifecycle, FindByTypeIncludesInactiveOnlyWhenAsked) {
  auto* a = Make("a");
  auto* b = Make("b", &a->transform());
  b->gameObject().SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  // Both searches begin at the object itself, and the upward one returns "b" even though it is
  // inactive.
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a);
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), b);
  EXPECT_EQ(a->gameObject().GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, TemplateStoreNeverRunsHooks) {
  // Unlike an object from GameObject::Create, this one gets no Awake when a component is added,
  // nor any hook from the frames that follow.
  GameObject* t = rt.templates().CreateObject("template");
  t->AddComponent<Recorder>();
  rt.StepFrames(3);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace hatch
