#pragma once
// Turns one file's authored objects into GameObjects: names, tags, layers, activation,
// local transforms, components with their fields, children, nested templates and the
// fields overridden on them.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/Json.h"
#include "platform/assets/ValueReader.h"
#include "platform/scene/Scene.h"

namespace hatch {

class TemplateLibrary;

class TemplateBuilder {
 public:
  // Objects are made in `target`; errors are appended to `errors` under `file`.
  TemplateBuilder(TemplateLibrary& library, std::string file, Scene& target, AssetErrors& errors);

  // Builds one object and its subtree under `parent` (a root of the target scene when null).
  // `parentPath` prefixes the object's path in errors; `defaultName` is used when the
  // object has no "name". Returns null when the object could not be made at all.
  GameObject* Build(const JsonValue& json, Transform* parent, const std::string& parentPath,
                    std::string_view defaultName);
  // Points every queued reference at its object or component; "#Head/Jaw" is looked up
  // below `base`, and "#" is `base` itself unless it only holds the roots (the scene).
  // Call once the whole tree is built.
  void ResolveReferences(const GameObject& base, bool baseIsReferable = true);

 private:
  void Error(const std::string& path, const std::string& field, const std::string& message);
  GameObject* MakeObject(const JsonValue& json, Transform* parent, const std::string& name,
                         const std::string& path);
  void ReadTransform(const JsonValue& json, Transform& transform, const std::string& path);
  void ReadComponent(const JsonValue& json, GameObject& object, const std::string& path,
                     const std::string& where);
  void ReadFields(const JsonValue& fields, Component& component, const std::string& path);
  // {"Model:MeshRenderer": {"color": "#FF0000"}}: fields set on a nested template's copy.
  void ReadOverrides(const JsonValue& json, GameObject& object, const std::string& path);
  Object* Resolve(const PendingRef& pending, const GameObject& base, bool baseIsReferable,
                  const std::string& path);

  TemplateLibrary& library_;
  std::string file_;
  Scene& target_;
  AssetErrors& errors_;
  std::vector<std::pair<std::string, PendingRef>> refs_;  // object path, reference
  // The first component of a type on an object, once looked up while resolving.
  std::map<std::pair<const GameObject*, const ComponentType*>, Component*> firstOfType_;
};

}  // namespace hatch
