/*
 * Loads scene.json through LoadScene into the runtime's play scene and checks what arrives there.
 * The first test follows a good file, from built objects through references between roots to woken
 * components. The other two cover refusal, where the returned errors are the result and the scene
 * keeps what it had.
 */
#include <gmock/gmock.h>

#include "platform/assets/SceneLoader.h"
#include "tests/assets/AssetFixture.h"
#include "tests/support/Recorder.h"

namespace hatch::testing {
namespace {

TEST_F(AssetFixture, TheSceneBuildsRootsThatReferToEachOtherAndWakeInPlace) {
  Write("ui/panel", R"({"name": "Panel", "children": [{"name": "Title"}]})");
  files.Set("scene.json", R"({"objects": [
    {"name": "Game", "components": [{"type": "TestPart", "fields": {
        "target": "#Screens/Win", "bone": "#Screens/Win/Title", "other": "#Screens:TestPart"}}]},
    {"name": "Screens", "components": [{"type": "TestPart", "fields": {"target": "@ui/panel"}}],
     "children": [{"template": "@ui/panel", "name": "Win"}]},
    {"name": "Journal", "components": [{"type": "Recorder"}]}
  ]})");
  // Emptied right before the load, so that the exact comparison below counts wake calls from this
  // load alone.
  Journal().clear();
  const AssetErrors errors = LoadScene(library, runtime.scene());
  ASSERT_TRUE(errors.empty()) << Text(errors);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  Scene& scene = runtime.scene();
  ASSERT_EQ(scene.roots().size(), 3u);
  GameObject* game = scene.Find("Game");
  GameObject* screens = scene.Find("Screens");
  ASSERT_TRUE(game && screens);
  EXPECT_EQ(&game->scene(), &scene);
  const auto* part = game->GetComponent<TestPart>();
  Transform* win = screens->transform().Find("Win");
  ASSERT_NE(win, nullptr);
  // In a scene the first step of a path names a root, and the rest goes down by child name. Win is
  // the name given where the panel is placed, so that name, not Panel, is the one paths use.
  EXPECT_EQ(part->target.get(), &win->gameObject());
  EXPECT_EQ(part->bone.get(), win->Find("Title"));
  EXPECT_EQ(part->other.get(), screens->GetComponent<TestPart>());
  // An `@` reference gives the library's own template object, not the copy placed as Win.
  EXPECT_EQ(screens->GetComponent<TestPart>()->target.get(), Load("ui/panel"));
  // Woken as a root of the play scene, not under something that was thrown away.
  auto* recorder = scene.Find("Journal")->GetComponent<Recorder>();
  EXPECT_TRUE(recorder->isActiveAndEnabled());
  EXPECT_EQ(recorder->transform().parent(), nullptr);
}

TEST_F(AssetFixture, ASceneWithErrorsLeavesTheSceneUntouched) {
  GameObject::Create("Existing");
  files.Set("scene.json", R"({"objects": [
    {"name": "Journal", "components": [{"type": "Recorder"}]},
    {"name": "Game", "components": [{"type": "TestPart", "fields": {"target": "#Nowhere",
                                                                    "bone": "#"}}]},
    {"template": "@missing"}
  ]})");
  Journal().clear();
  const AssetErrors errors = LoadScene(library, runtime.scene());
  ASSERT_EQ(errors.size(), 3u) << Text(errors);
  // The missing template stands last in the file but is reported first: reference errors follow
  // those from building the objects.
  EXPECT_EQ(errors[0].ToString(),
            "scene.json: GameObject: template: template missing not found: no file missing.json in "
            "the assets folder");
  EXPECT_EQ(errors[1].ToString(),
            "scene.json: Game: TestPart.target: #Nowhere resolves to nothing");
  EXPECT_EQ(errors[2].ToString(),
            "scene.json: Game: TestPart.bone: the scene has no root object to refer to; name one, "
            "like #Game");
  // All or nothing: Journal is valid by itself, yet it is not added either.
  ASSERT_EQ(runtime.scene().roots().size(), 1u);
  EXPECT_EQ(runtime.scene().roots()[0]->gameObject().name, "Existing");
  EXPECT_TRUE(Journal().empty());  // nothing woke
}

TEST_F(AssetFixture, ASceneFileMustHoldAListOfObjects) {
  EXPECT_EQ(Text(LoadScene(library, runtime.scene())), "scene.json: file not found\n");
  files.Set("scene.json", R"({"object": []})");
  EXPECT_EQ(Text(LoadScene(library, runtime.scene())),
            "scene.json: objects: expected {\"objects\": [...]}\n");
}

}  // namespace
}  // namespace hatch::testing
