/*
 * Finds authored names that lead to no asset, by walking the registered fields of live components
 * rather than the JSON text. Each template's object tree and each scene root is visited; a field
 * tagged with an asset kind has its strings, alone or in arrays, resolved against the matching
 * source. Failures are gathered in one list with file, object path and field, and the walk goes on
 * after each, so one run reports them together.
 */
#include "platform/assets/AssetNameCheck.h"

#include <algorithm>

#include "platform/assets/ObjectPath.h"
#include "platform/host/GameSprites.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshLibrary.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hatch {
namespace {

// Joined for the error message; the separator goes before each name but the first, giving "a, b,
// c".
std::string PrimitiveNames() {
  std::string names;
  for (const auto& [primitive, build] : PrimitiveMeshes())
    names += (names.empty() ? "" : ", ") + std::string(primitive);
  return names;
}

inline constexpr const char* kSoundsFolder = "sounds/";

std::string SpriteNames() {
  std::string names;
  for (const std::string& s : GameSpriteNames()) names += (names.empty() ? "" : ", ") + s;
  return names;
}

// Why `name` leads nowhere, or empty when it is found (or empty: nothing named).
std::string Problem(AssetName kind, const std::string& name, TemplateLibrary& templates) {
  // An optional asset may be left unnamed, so empty passes for each kind.
  if (name.empty()) return {};
  switch (kind) {
    case AssetName::None:
      return {};
    case AssetName::Mesh:
      if (MeshLibrary::Get(name)) return {};
      return "unknown mesh " + Quoted(name) + ": name a primitive (" + PrimitiveNames() +
             ") or a model, \"models/<file>\" for models/<file>.json";
    case AssetName::Sprite:
      if (std::find(GameSpriteNames().begin(), GameSpriteNames().end(), name) !=
          GameSpriteNames().end())
        return {};
      return "unknown sprite " + Quoted(name) + " (the atlas has " + SpriteNames() + ")";
    case AssetName::Sound:
      // Sounds are named without their folder: "click.wav" is read as "sounds/click.wav".
      if (templates.files().Read(kSoundsFolder + name)) return {};
      return "no sound file " + Quoted(name) + " in " + kSoundsFolder +
             " (give the file's name, like \"click.wav\")";
    case AssetName::Template: {
      // The loader's own explanation is passed on, as it knows why the template has no root.
      const auto loaded = templates.Load(name);
      return loaded.root ? std::string() : loaded.problem;
    }
    case AssetName::File:
      if (templates.files().Read(name)) return {};
      return "no file " + Quoted(name) +
             " in the assets folder (a path below it, like \"l10n/translation.csv\"; a folder "
             "will not do)";
  }
  return {};
}

// Descends through arrays to the strings inside and keeps the kind of the outer field. The index
// is added to the field name on the way down, so the third entry of "icons" is reported as
// "icons[2]" and nested arrays give "[2][0]". Values that are neither arrays nor strings pass
// unchecked. `value` must point to an object of the described type, because it is cast on the
// strength of `type.kind` alone.
void CheckValue(const ValueType& type, void* value, AssetName kind, const std::string& field,
                const std::function<void(const std::string&, const std::string&)>& fail,
                TemplateLibrary& templates) {
  if (type.kind == ValueKind::Array) {
    for (std::size_t i = 0; i < type.size(value); ++i)
      CheckValue(*type.element, type.at(value, i), kind, field + "[" + std::to_string(i) + "]",
                 fail, templates);
  } else if (type.kind == ValueKind::String) {
    const std::string problem = Problem(kind, *static_cast<const std::string*>(value), templates);
    if (!problem.empty()) fail(field, problem);
  }
}

}  // namespace

void CheckAssetNames(const std::string& file, const GameObject& root, TemplateLibrary& templates,
                     AssetErrors& errors) {
  for (Component* each : root.GetComponentsInChildren<Component>(true)) {
    Component& component = *each;
    const ComponentType& type = component.GetType();
    for (const FieldInfo* field : type.AllFields()) {
      // An untagged string is ordinary text, such as a caption, and must not be looked up.
      if (field->names == AssetName::None) continue;
      CheckValue(
          *field->type, field->address(component), field->names, type.name + "." + field->name,
          [&](const std::string& where, const std::string& problem) {
            // The callback adds what CheckValue does not know: the file and the object that holds
            // the component.
            errors.push_back({file, ObjectPath(component.gameObject()), where, problem});
          },
          templates);
    }
  }
}

AssetErrors CheckAllAssetNames(const AssetFiles& list, TemplateLibrary& templates,
                               const Scene& scene) {
  AssetErrors errors;
  // A template without a root has no tree to walk and is passed over here.
  for (const std::string& name : list.templates)
    if (GameObject* root = templates.Load(name).root)
      CheckAssetNames(name + ".json", *root, templates, errors);
  for (Transform* root : scene.roots())
    CheckAssetNames(kSceneFile, root->gameObject(), templates, errors);
  return errors;
}

}  // namespace hatch
