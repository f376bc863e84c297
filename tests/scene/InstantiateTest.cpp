/*
 * Checks that instantiating copies a whole object tree with its registered component fields, wakes
 * the copy, and hands back the matching component when given one. Sources are built in the
 * runtime's template store, where hooks do not run, so they can be wired up without waking.
 * References into the source tree come out pointing at the counterparts in the copy, while
 * references to outside objects stay as they are.
 */
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

namespace hatch {
HATCH_ENUM_CLASS(Mood, Calm, Hungry, Angry)
}

namespace hatch {
namespace {

// Points at things inside and outside its own tree.
class Wiring : public Component {
  HATCH_COMPONENT(Wiring, Component)
 public:
  Ref<Transform> jaw;
  Ref<GameObject> outside;
  Ref<testing::Recorder> recorder;
  std::vector<Ref<Transform>> chain;
  std::vector<float> weights;
  Mood mood = Mood::Calm;
  std::string note;
  // Missing from the registration below, so copies hold the default 0 although the source holds 7.
  int notCopied = 0;
};
// The copy carries the fields named here; a new member must be added to this list or copies will
// lose its value.
HATCH_REGISTER(Wiring, [](auto& f) {
  f("jaw", &Wiring::jaw);
  f("outside", &Wiring::outside);
  f("recorder", &Wiring::recorder);
  f("chain", &Wiring::chain);
  f("weights", &Wiring::weights);
  f("mood", &Wiring::mood);
  f("note", &Wiring::note);
})

TEST(Instantiate, RemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  Runtime rt;
  GameObject* world = GameObject::Create("world");
  GameObject* root = rt.templates().CreateObject("creature");
  GameObject* head = rt.templates().CreateObject("Head");
  head->transform().SetParent(&root->transform(), false);
  GameObject* jaw = rt.templates().CreateObject("Jaw");
  jaw->transform().SetParent(&head->transform(), false);
  jaw->transform().SetLocalPosition({0, 0, 2});
  // Makes the copy carry an inactive state too, checked below through the parent of the copied
  // jaw.
  head->SetActive(false);
  auto* w = root->AddComponent<Wiring>();
  auto* rec = jaw->AddComponent<testing::Recorder>();
  rec->label = "jaw";
  w->jaw = &jaw->transform();
  w->outside = world;
  w->recorder = rec;
  // References in a vector are remapped one by one, including the one to the root itself.
  w->chain = {&root->transform(), &head->transform(), &jaw->transform()};
  w->weights = {0.5f, 0.25f};
  w->mood = Mood::Angry;
  w->note = "grr";
  w->notCopied = 7;

  GameObject* a = Instantiate(*root, &world->transform());
  GameObject* b = Instantiate(*root);
  for (GameObject* copy : {a, b}) {
    auto* cw = copy->GetComponent<Wiring>();
    ASSERT_NE(cw, nullptr);
    Transform* copyJaw = copy->transform().Find("Head/Jaw");
    ASSERT_NE(copyJaw, nullptr);
    EXPECT_EQ(cw->jaw.get(), copyJaw);
    EXPECT_EQ(cw->recorder.get(), copyJaw->gameObject().GetComponent<testing::Recorder>());
    EXPECT_EQ(cw->recorder->label, "jaw");
    EXPECT_EQ(cw->outside.get(), world);
    ASSERT_EQ(cw->chain.size(), 3u);
    EXPECT_EQ(cw->chain[0].get(), &copy->transform());
    EXPECT_EQ(cw->chain[2].get(), copyJaw);
    EXPECT_EQ(cw->weights, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(cw->mood, Mood::Angry);
    EXPECT_EQ(cw->note, "grr");
    EXPECT_EQ(cw->notCopied, 0);
    EXPECT_FALSE(copyJaw->parent()->gameObject().activeSelf());
    EXPECT_EQ(copyJaw->localPosition(), Vec3(0, 0, 2));
  }
  EXPECT_EQ(a->transform().parent(), &world->transform());
  // Two copies of one source must not share parts.
  EXPECT_NE(a->GetComponent<Wiring>()->jaw.get(), b->GetComponent<Wiring>()->jaw.get());
}

TEST(Instantiate, TheCopyWakesAsItBecomesActive) {
  Runtime rt;
  testing::Journal().clear();
  GameObject* t = rt.templates().CreateObject("t");
  t->AddComponent<testing::Recorder>()->label = "copy";
  Instantiate(*t);
  // The label is already "copy" in Awake, so fields are filled in before the hooks run.
  EXPECT_EQ(testing::Journal(), (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
}

TEST(Instantiate, ACopiedComponentIsReturnedFromTheCopy) {
  Runtime rt;
  GameObject* t = rt.templates().CreateObject("t");
  t->AddComponent<testing::Recorder>();
  // With two recorders on one object, the result must be the counterpart of this one, not the
  // first of its type.
  auto* second = t->AddComponent<testing::Recorder>();
  second->label = "second";
  testing::Recorder* copy = Instantiate(*second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->label, "second");
  EXPECT_NE(&copy->gameObject(), t);
}

}  // namespace
}  // namespace hatch
