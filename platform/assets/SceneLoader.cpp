#include "platform/assets/SceneLoader.h"

#include "platform/assets/AssetFiles.h"
#include "platform/assets/Json.h"
#include "platform/assets/SceneScope.h"
#include "platform/assets/TemplateBuilder.h"
#include "platform/scene/Instantiate.h"

namespace hatch {

namespace {

// Builds the scene into `target`, or only checks it when `target` is null.
AssetErrors ReadScene(TemplateLibrary& templates, Scene* target) {
  AssetErrors errors;
  const auto text = templates.files().Read(kSceneFile);
  if (!text) return {{kSceneFile, "", "", "file not found"}};
  std::string parseError;
  const auto json = ParseJson(*text, parseError);
  if (!json) return {{kSceneFile, "", "", parseError}};
  const JsonValue* objects = json->Find("objects");
  if (!json->is(JsonValue::Kind::Object) || !objects || !objects->is(JsonValue::Kind::Array))
    return {{kSceneFile, "", "objects", "expected {\"objects\": [...]}"}};
  for (const auto& [key, value] : json->members())
    if (key != "objects") errors.push_back({kSceneFile, "", key, "unknown key"});

  // Read under an inactive holder in a scene that never plays; only a complete, checked
  // tree is copied into the real scene.
  Scene staging(false);
  GameObject* holder = staging.CreateObject("scene");
  holder->SetActive(false);
  TemplateBuilder builder(templates, kSceneFile, staging, errors);
  for (const JsonValue& entry : objects->items())
    builder.Build(entry, &holder->transform(), "", "GameObject");
  builder.ResolveReferences(*holder, /*baseIsReferable=*/false);
  if (!errors.empty() || !target) return errors;

  SceneScope scope(*target);
  // One copy keeps references between roots; each root then wakes as it leaves the
  // inactive holder.
  GameObject* copy = Instantiate(*holder);
  while (copy->transform().childCount() > 0)
    copy->transform().GetChild(0)->SetParent(nullptr, false);
  DestroyImmediate(copy);
  return errors;
}

}  // namespace

AssetErrors LoadScene(TemplateLibrary& templates, Scene& scene) {
  return ReadScene(templates, &scene);
}

AssetErrors CheckScene(TemplateLibrary& templates) {
  return ReadScene(templates, nullptr);
}

}  // namespace hatch
