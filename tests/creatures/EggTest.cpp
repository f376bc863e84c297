#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Effect.h"
#include "creatures/Egg.h"
#include "platform/assets/AssetChecker.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

using ::testing::HasSubstr;

// What one slot shows: hidden, or the skin index it wears.
constexpr int kHidden = -1;

class EggTest : public ::testing::Test {
 protected:
  // An egg of `damageSlots` × `skins` built in the template store, then instantiated into the
  // playing scene so that it wakes up wired. Skin i wears kSkinMeshes[i].
  Egg* MakeEgg(int damageSlots, int skins) {
    GameObject* root = rt.templates().CreateObject("Egg");
    auto* egg = root->AddComponent<Egg>();
    GameObject* model = Child(root, "Model");
    egg->model = &model->transform();
    for (int i = 0; i < damageSlots; ++i)
      egg->damages.push_back(Renderer(Child(model, "Damage"), kSkinMeshes[0]));
    for (int i = 0; i < skins; ++i)
      egg->damageSkins.push_back(Renderer(Child(root, "Skin"), kSkinMeshes[i]));
    return Instantiate(*egg);
  }
  GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = rt.templates().CreateObject(name);
    child->transform().SetParent(&parent->transform(), false);
    return child;
  }
  static MeshRenderer* Renderer(GameObject* object, const char* mesh) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    return renderer;
  }

  // The shipped egg, in the scene at `at`.
  Egg* ShippedEgg(const Vec3& at = Vec3(0.f)) {
    TemplateLibrary::Loaded loaded = assets.library().Load("creatures/egg/egg");
    EXPECT_NE(loaded.root, nullptr) << loaded.problem;
    GameObject* copy = Instantiate(*loaded.root);
    copy->transform().SetPosition(at);
    return copy->GetComponent<Egg>();
  }

  // Each slot's look: kHidden, or the index in `skins` of the mesh it wears.
  static std::vector<int> Looks(const std::vector<Ref<MeshRenderer>>& slots,
                                const std::vector<Ref<MeshRenderer>>& skins) {
    std::vector<int> looks;
    for (const Ref<MeshRenderer>& slot : slots) {
      int look = kHidden;
      for (std::size_t i = 0; i < skins.size() && slot->gameObject().activeSelf(); ++i)
        if (skins[i]->mesh == slot->mesh) look = static_cast<int>(i);
      looks.push_back(look);
    }
    return looks;
  }
  // Which of the transforms are mid-punch (not at scale one) a few frames later.
  std::vector<bool> Punched(const std::vector<Transform*>& transforms) {
    rt.StepFrames(6);
    std::vector<bool> punched;
    for (const Transform* t : transforms) punched.push_back(t->localScale().x > 1.02f);
    return punched;
  }
  static std::vector<Transform*> TransformsOf(const std::vector<Ref<MeshRenderer>>& slots) {
    std::vector<Transform*> all;
    for (const Ref<MeshRenderer>& slot : slots) all.push_back(&slot->transform());
    return all;
  }
  // Waits until the punches started now have ended.
  void Settle() { rt.Advance(0.5f); }

  static constexpr const char* kSkinMeshes[] = {"box", "sphere", "cone"};
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
};

TEST_F(EggTest, LevelsFillTheSlotsInOrderThenRaiseTheirSkins) {
  struct Case {
    int level;
    std::vector<int> looks;     // per slot
    std::vector<bool> punched;  // per slot, right after the change
  };
  // 4 slots × 3 skins: cap 13.
  const Case cases[] = {
      {1, {kHidden, kHidden, kHidden, kHidden}, {false, false, false, true}},
      {2, {0, kHidden, kHidden, kHidden}, {true, false, false, false}},
      {5, {0, 0, 0, 0}, {false, false, false, true}},
      {6, {1, 0, 0, 0}, {true, false, false, false}},
      {12, {2, 2, 2, 1}, {false, false, true, false}},
      {13, {2, 2, 2, 2}, {false, false, false, true}},
      {20, {2, 2, 2, 2}, {true, true, true, true}},  // as 13, after a punch of every slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Egg* egg = MakeEgg(4, 3);
    egg->SetDamage(c.level);
    EXPECT_EQ(Looks(egg->damages, egg->damageSkins), c.looks);
    EXPECT_EQ(Punched(TransformsOf(egg->damages)), c.punched);
    Settle();
    for (const Ref<MeshRenderer>& slot : egg->damages)
      testing::ExpectNear(slot->transform().localScale(), Vec3(1.f));
  }
}

TEST_F(EggTest, TheShippedEggShowsEachTrackUpToItsMaxAndOnlyPunchesBeyondIt) {
  Egg* egg = ShippedEgg();
  ASSERT_EQ(egg->damages.size(), 13u);
  ASSERT_EQ(egg->damageSkins.size(), 3u);
  ASSERT_EQ(egg->foods.size(), 6u);
  ASSERT_EQ(egg->foodSkins.size(), 3u);
  const std::vector<int> damageTop(13, 2), foodTop(6, 2);
  const std::vector<bool> noSlot13(13, false), noSlot6(6, false);

  // Just below the max the slot that changed is punched.
  egg->SetDamage(39);
  std::vector<int> looks = damageTop;
  looks[12] = 1;
  EXPECT_EQ(Looks(egg->damages, egg->damageSkins), looks);
  std::vector<bool> punched = noSlot13;
  punched[11] = true;
  EXPECT_EQ(Punched(TransformsOf(egg->damages)), punched);
  Settle();

  // Exactly the max: the meshes change, nothing punches.
  egg->SetDamage(Egg::kDamageMax);
  EXPECT_EQ(Looks(egg->damages, egg->damageSkins), damageTop);
  EXPECT_EQ(Punched(TransformsOf(egg->damages)), noSlot13);
  egg->SetFood(Egg::kFoodMax);
  EXPECT_EQ(Looks(egg->foods, egg->foodSkins), foodTop);
  EXPECT_EQ(Punched(TransformsOf(egg->foods)), noSlot6);
  Settle();

  // Beyond it: the max again, with the food group punched as a whole.
  egg->SetFood(25);
  EXPECT_EQ(Looks(egg->foods, egg->foodSkins), foodTop);
  EXPECT_EQ(Punched({egg->foodsSection.get()}), std::vector<bool>{true});
  EXPECT_EQ(Punched(TransformsOf(egg->foods)), noSlot6);
}

TEST_F(EggTest, PurchasesPunchTheShellAndWobbleItFromTheSecondWorldOn) {
  struct Case {
    int world;
    bool wobbles;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.world);
    Data::SetWorld(c.world);
    Egg* egg = ShippedEgg();
    Transform& model = *egg->model;
    egg->PunchScale();
    rt.StepFrames(6);
    EXPECT_GT(model.localScale().x, 1.02f);
    // A second purchase completes the first punch (and wobble) and starts them again.
    egg->PunchScale();
    rt.Advance(0.5f);
    testing::ExpectNear(model.localScale(), Vec3(1.f));
    // Well into the second pass of the 3 s wobble, which starts again each time.
    rt.Advance(3.f);
    const float tilt = glm::degrees(glm::angle(model.localRotation()));
    if (c.wobbles)
      EXPECT_GT(tilt, 0.5f);
    else
      EXPECT_LT(tilt, 1e-3f);
    egg->gameObject().SetActive(false);
  }
}

TEST_F(EggTest, HatchingBurstsTheShellOnceThenClearsAndResetsTheFragments) {
  GameObject* effects = GameObject::Create("Effect");
  effects->AddComponent<Effect>()->hit =
      GameObject::Create("Hit", &effects->transform())->AddComponent<ParticleSystem>();
  const Vec3 at{2.f, 0.f, -1.f};
  Egg* egg = ShippedEgg(at);
  ASSERT_EQ(egg->parts.size(), 8u);
  ASSERT_EQ(egg->positions.size(), 8u);
  int breaks = 0;
  egg->onBreak.AddListener([&] { ++breaks; });
  const Vec3 centre = at + Vec3(0.f, 0.5f, 0.f);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    egg->Show(true);
    EXPECT_TRUE(egg->enabled());
    ASSERT_TRUE(egg->model->gameObject().activeSelf());
    egg->Hatch();
    EXPECT_FALSE(egg->enabled());
    rt.Step();
    testing::ExpectNear(Effect::active()->hit->transform().position(), centre);

    rt.Advance(0.9f);  // still shaking
    EXPECT_EQ(breaks, round);
    EXPECT_TRUE(egg->model->gameObject().activeSelf());
    for (const Ref<Rigidbody>& part : egg->parts) EXPECT_FALSE(part->gameObject().activeSelf());

    rt.Advance(0.2f);  // burst at 1 s
    EXPECT_EQ(breaks, round + 1);
    EXPECT_FALSE(egg->model->gameObject().activeSelf());
    for (std::size_t i = 0; i < egg->parts.size(); ++i) {
      SCOPED_TRACE(i);
      const Rigidbody& part = *egg->parts[i];
      EXPECT_TRUE(part.gameObject().activeSelf());
      EXPECT_FALSE(part.isKinematic);
      // Flying away from the centre, from the rest pose each time.
      const Vec3 away = part.transform().position() - centre;
      EXPECT_GT(glm::dot(part.velocity(), away), 0.f);
      const Vec3 rest = part.transform().parent()->TransformPoint(egg->positions[i]);
      EXPECT_LT(glm::distance(part.transform().position(), rest), 1.5f);
    }

    rt.Advance(1.8f);  // 2.9 s: debris lies at full size
    for (const Ref<Rigidbody>& part : egg->parts)
      testing::ExpectNear(part->transform().localScale(), Vec3(1.f));
    rt.Advance(1.1f);  // 4 s: shrinking
    for (const Ref<Rigidbody>& part : egg->parts) {
      EXPECT_LT(part->transform().localScale().x, 0.9f);
      EXPECT_GT(part->transform().localScale().x, 0.05f);
    }
    rt.Advance(1.1f);  // 5.1 s: gone
    for (const Ref<Rigidbody>& part : egg->parts) EXPECT_FALSE(part->gameObject().activeSelf());

    rt.Advance(0.5f);  // 5.6 s: back at rest
    for (std::size_t i = 0; i < egg->parts.size(); ++i) {
      const Rigidbody& part = *egg->parts[i];
      EXPECT_FALSE(part.gameObject().activeSelf());
      EXPECT_TRUE(part.isKinematic);
      testing::ExpectNear(part.transform().localPosition(), egg->positions[i]);
      testing::ExpectNear(part.transform().localScale(), Vec3(1.f));
      EXPECT_FLOAT_EQ(glm::abs(part.transform().localRotation().w), 1.f);
    }
    EXPECT_EQ(breaks, round + 1);
  }
}

// Every field of the egg lost or pointing nowhere: it shows less, hatches all the same, and
// the asset check names the broken reference.
TEST_F(EggTest, ABrokenEggTemplateDegradesAndTheCheckNamesTheReference) {
  const char* broken = R"({"name": "Egg", "components": [{"type": "Egg", "fields": {
      "model": "#Model", "damages": ["#Model/Slot:MeshRenderer", "#Model/Nope:MeshRenderer"],
      "damageSkins": [], "parts": ["#Gone:Rigidbody"]}}],
    "children": [{"name": "Model", "children": [
      {"name": "Slot", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]}]}]})";
  hatch::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "creatures");
  std::ofstream(dir.path() / "creatures/egg.json") << broken;
  std::ofstream(dir.path() / "scene.json") << R"({"objects": [{"template": "@creatures/egg"}]})";
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  EXPECT_THAT(out.str(), HasSubstr("creatures/egg.json: Egg: Egg.damages[1]: #Model/Nope"));
  EXPECT_THAT(out.str(), HasSubstr("creatures/egg.json: Egg: Egg.parts[0]: #Gone"));

  MemoryTextAssets files;
  files.Set("egg.json", broken);
  files.Set("bare.json", R"({"name": "Bare", "components": [{"type": "Egg"}]})");
  TemplateLibrary library{files, rt.templates()};
  for (const char* name : {"egg", "bare"}) {
    SCOPED_TRACE(name);
    GameObject* root = library.Load(name).root;
    if (!root) continue;  // refused outright is as good as degraded
    Egg* egg = Instantiate(*root)->GetComponent<Egg>();
    int breaks = 0;
    egg->onBreak.AddListener([&] { ++breaks; });
    for (int level : {-3, 0, 1, 2, 5, 50}) {
      egg->SetDamage(level);
      egg->SetFood(level);
    }
    egg->Show(true);
    egg->PunchScale();
    egg->Hatch();
    rt.Advance(6.f);
    EXPECT_EQ(breaks, 1);
  }
}

}  // namespace
}  // namespace hatch
