/*
 * Builds authored objects in two passes. Build creates an object, sets its own values, then its
 * components, and calls itself for the children; a nested template comes from the library, which
 * may run another builder on another file first. Reference values are only queued in refs_ with
 * the address of their field, and ResolveReferences fills them in once every object they may name
 * exists. The components must therefore stay in place between the two calls. Most mistakes are
 * recorded and reading goes on, so one run reports many of them; the caller checks the error list
 * and discards the tree.
 */
#include "platform/assets/TemplateBuilder.h"

#include <array>

#include "platform/assets/SceneScope.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/scene/Instantiate.h"

namespace hatch {
namespace {

// Keys outside these lists are reported as errors, so a newly supported key has to be added here
// as well as read below.
constexpr std::array kObjectKeys{"name",     "tag",      "layer",    "active",
                                 "position", "rotation", "scale",    "components",
                                 "children", "template", "overrides"};
constexpr std::array kComponentKeys{"type", "enabled", "fields"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::array<const char*, N>& keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

template <std::size_t N>
std::string Listed(const std::array<const char*, N>& keys) {
  std::string list;
  for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

// Completes the "unknown field" message after "has", so a type without fields gives "has no
// authored fields" instead of an empty list.
std::string FieldNames(const ComponentType& type) {
  std::string list;
  for (const FieldInfo* f : type.AllFields()) list += (list.empty() ? "" : ", ") + f->name;
  return list.empty() ? "no authored fields" : "fields: " + list;
}

}  // namespace

// The library, the target scene and the error list are held by reference and must outlive the
// builder.
TemplateBuilder::TemplateBuilder(TemplateLibrary& library, std::string file, Scene& target,
                                 AssetErrors& errors)
    : library_(library), file_(std::move(file)), target_(target), errors_(errors) {}

void TemplateBuilder::Error(const std::string& path, const std::string& field,
                            const std::string& message) {
  errors_.push_back({file_, path, field, message});
}

GameObject* TemplateBuilder::Build(const JsonValue& json, Transform* parent,
                                   const std::string& parentPath, std::string_view defaultName) {
  if (!json.is(JsonValue::Kind::Object)) {
    Error(parentPath, "", std::string("expected an object, got ") + DescribeKind(json.kind()));
    return nullptr;
  }
  // The counter belongs to the library, not to this builder, so the levels of a file that places a
  // template are still counted while that template's own file is built.
  int& depth = library_.objectDepth();
  if (depth >= TemplateLibrary::kMaxObjectDepth) {
    Error(parentPath, "",
          "objects nested more than " + std::to_string(TemplateLibrary::kMaxObjectDepth) +
              " deep, counting the templates placed in one another (" + library_.LoadingChain() +
              "): place some of them side by side instead");
    return nullptr;
  }
  ++depth;
  // Gives the level back on every return below, including the one for an object that could not be
  // made.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};

  std::string name(defaultName);
  if (const JsonValue* n = json.Find("name")) {
    // A name of the wrong kind is reported and the default stands in, so the rest of the object is
    // still checked.
    if (n->is(JsonValue::Kind::String))
      name = n->string();
    else
      Error(parentPath, "name", std::string("expected a string, got ") + DescribeKind(n->kind()));
  }
  // Used twice: with the requested name for errors while the object is being made, then with the
  // name it really has.
  auto pathOf = [&](const std::string& n) { return parentPath.empty() ? n : parentPath + "/" + n; };
  GameObject* object = MakeObject(json, parent, name, pathOf(name));
  if (!object) return nullptr;
  // A nested template keeps its own name unless one is given.
  const std::string path = pathOf(object->name);
  for (const auto& [key, value] : json.members())
    if (!IsOneOf(key, kObjectKeys))
      Error(path, key, "unknown key (an object has " + Listed(kObjectKeys) + ")");

  // Strings, numbers, flags and transforms never queue a reference, so this list stays empty and
  // is dropped.
  std::vector<PendingRef> none;
  ValueReader reader(none, [&](const std::string& field, const std::string& message) {
    Error(path, field, message);
  });
  if (const JsonValue* tag = json.Find("tag"))
    reader.Read(*tag, ValueTypeOf<std::string>(), &object->tag, "tag");
  if (const JsonValue* layer = json.Find("layer")) {
    // The reader stores an int32 at the address it is given, so the value goes through a local and
    // is assigned only when accepted.
    std::int32_t value = object->layer;
    if (reader.Read(*layer, ValueTypeOf<std::int32_t>(), &value, "layer")) object->layer = value;
  }
  if (const JsonValue* active = json.Find("active")) {
    bool value = true;
    if (reader.Read(*active, ValueTypeOf<bool>(), &value, "active")) object->SetActive(value);
  }
  ReadTransform(json, object->transform(), path);
  // Read before "components" and "children", so an override can only reach what the template
  // itself brought, not what this entry adds to it.
  if (const JsonValue* overrides = json.Find("overrides")) {
    if (json.Find("template"))
      ReadOverrides(*overrides, *object, path);
    else
      Error(path, "overrides", "only a nested template has fields to override");
  }

  // On a nested template these are added to the components the copy already has.
  if (const JsonValue* components = json.Find("components")) {
    if (!components->is(JsonValue::Kind::Array)) {
      Error(path, "components", "expected an array of components");
    } else {
      // The index names the entry in errors, as in "components[1].type" for the second one. A bad
      // entry does not stop the ones after it.
      for (std::size_t i = 0; i < components->items().size(); ++i)
        ReadComponent(components->items()[i], *object, path,
                      "components[" + std::to_string(i) + "]");
    }
  }
  if (const JsonValue* children = json.Find("children")) {
    if (!children->is(JsonValue::Kind::Array)) {
      Error(path, "children", "expected an array of objects");
    } else {
      // A child that cannot be made returns null, which is ignored here: its error is already
      // recorded and its siblings are still read.
      for (const JsonValue& child : children->items())
        Build(child, &object->transform(), path, "GameObject");
    }
  }
  return object;
}

// Makes either an empty object or a copy of a whole template. Returns null, with the error
// recorded, when the template reference is malformed or the template cannot be used.
GameObject* TemplateBuilder::MakeObject(const JsonValue& json, Transform* parent,
                                        const std::string& name, const std::string& path) {
  const JsonValue* nested = json.Find("template");
  // With a parent the new object joins the parent; only a root needs the target scene named.
  if (!nested) return parent ? GameObject::Create(name, parent) : target_.CreateObject(name);

  std::string error;
  std::optional<AssetRef> ref;
  if (!nested->is(JsonValue::Kind::String)) {
    // ParseAssetRef also accepts references to an object or component inside a template. Those are
    // turned down here, because only a whole template can be placed.
    error = "expected \"@name\" of a template";
  } else if ((ref = ParseAssetRef(nested->string(), error)) &&
             (ref->templateName.empty() || !ref->path.empty() || !ref->componentType.empty())) {
    error = "expected \"@name\" of a template, got " + Quoted(nested->string());
  }
  // Covers both a failed parse and a well-formed but unsuitable reference, so `ref` is used only
  // after this check.
  if (!error.empty()) {
    Error(path, "template", error);
    return nullptr;
  }
  // May read another file right now. The details of its mistakes stay with that template; this
  // file gets one error saying it is unusable, which makes this file fail too.
  const auto loaded = library_.Load(ref->templateName);
  if (!loaded.root) {
    Error(path, "template", loaded.problem);
    return nullptr;
  }
  GameObject* copy;
  if (parent) {
    copy = Instantiate(*loaded.root, parent);
  } else {
    // Without a parent, Instantiate puts the copy in the current scene, so the target is made
    // current just for this call.
    SceneScope scope(target_);
    copy = Instantiate(*loaded.root);
  }
  if (json.Find("name")) copy->name = name;
  return copy;
}

// Keys that are absent or rejected leave the transform as it is. A nested template given only
// "position" thus keeps the rotation and scale of its own root.
void TemplateBuilder::ReadTransform(const JsonValue& json, Transform& transform,
                                    const std::string& path) {
  std::vector<PendingRef> none;
  ValueReader reader(none, [&](const std::string& field, const std::string& message) {
    Error(path, field, message);
  });
  if (const JsonValue* p = json.Find("position")) {
    Vec3 v;
    if (reader.Read(*p, ValueTypeOf<Vec3>(), &v, "position")) transform.SetLocalPosition(v);
  }
  if (const JsonValue* r = json.Find("rotation")) {
    Quat q;
    if (reader.Read(*r, ValueTypeOf<Quat>(), &q, "rotation")) transform.SetLocalRotation(q);
  }
  if (const JsonValue* s = json.Find("scale")) {
    // A single number scales evenly.
    if (s->is(JsonValue::Kind::Number)) {
      float f = 1;
      if (reader.Read(*s, ValueTypeOf<float>(), &f, "scale")) transform.SetLocalScale(Vec3(f));
    } else {
      Vec3 v;
      if (reader.Read(*s, ValueTypeOf<Vec3>(), &v, "scale")) transform.SetLocalScale(v);
    }
  }
}

// Unknown keys are reported without stopping, but without a usable type there is nothing to add,
// so each type problem ends the reading of this entry.
void TemplateBuilder::ReadComponent(const JsonValue& json, GameObject& object,
                                    const std::string& path, const std::string& where) {
  if (!json.is(JsonValue::Kind::Object)) {
    Error(path, where, "expected an object like {\"type\": \"MeshRenderer\", \"fields\": {}}");
    return;
  }
  for (const auto& [key, value] : json.members())
    if (!IsOneOf(key, kComponentKeys))
      Error(path, where + "." + key,
            "unknown key (a component has " + Listed(kComponentKeys) + ")");
  const JsonValue* typeName = json.Find("type");
  if (!typeName || !typeName->is(JsonValue::Kind::String)) {
    Error(path, where + ".type", "expected the component's type name");
    return;
  }
  const ComponentType* type = ComponentType::Find(typeName->string());
  if (!type) {
    Error(path, where + ".type", "unknown component type " + Quoted(typeName->string()));
    return;
  }
  if (type->IsA(Transform::StaticType())) {
    Error(path, where + ".type", "every object has its Transform; give position, rotation, scale");
    return;
  }
  // Types without a create function cannot be instantiated, so this must come before AddComponent.
  if (!type->create) {
    Error(path, where + ".type", type->name + " is abstract");
    return;
  }
  // Added before its values are read, because the reader writes straight into the component
  // through the addresses of its fields.
  Component* component = object.AddComponent(*type);

  if (const JsonValue* enabled = json.Find("enabled")) {
    std::vector<PendingRef> none;
    ValueReader reader(none, [&](const std::string& field, const std::string& message) {
      Error(path, field, message);
    });
    bool value = true;
    if (reader.Read(*enabled, ValueTypeOf<bool>(), &value, type->name + ".enabled"))
      component->SetEnabled(value);
  }
  if (const JsonValue* fields = json.Find("fields")) ReadFields(*fields, *component, path);
}

// Shared by new components and overrides. Only the listed fields are written: the others keep
// their defaults on a new component, or the template's values on a copy.
void TemplateBuilder::ReadFields(const JsonValue& fields, Component& component,
                                 const std::string& path) {
  const ComponentType& type = component.GetType();
  if (!fields.is(JsonValue::Kind::Object)) {
    Error(path, type.name + ".fields", "expected an object of field values");
    return;
  }
  // A queued reference knows its field but not its object, so the references are collected here
  // first and get the object path when they move to refs_ below.
  std::vector<PendingRef> refs;
  ValueReader reader(refs, [&](const std::string& field, const std::string& message) {
    Error(path, field, message);
  });
  for (const auto& [key, value] : fields.members()) {
    const std::string field = type.name + "." + key;
    // The key is looked up on the component's actual type, so when an override names a base type,
    // fields of the derived type can be set as well.
    const FieldInfo* info = type.FindField(key);
    if (!info)
      Error(path, field, "unknown field (" + type.name + " has " + FieldNames(type) + ")");
    else
      reader.Read(value, *info->type, info->address(component), field);
  }
  for (PendingRef& ref : refs) refs_.emplace_back(path, std::move(ref));
}

// Each key is split into an object path and a type: "Model:MeshRenderer" means the MeshRenderer on
// the child Model, ":MeshRenderer" the one on the copy's root. A bad key is reported and skipped.
void TemplateBuilder::ReadOverrides(const JsonValue& json, GameObject& object,
                                    const std::string& path) {
  if (!json.is(JsonValue::Kind::Object)) {
    Error(path, "overrides", "expected {\"Model:MeshRenderer\": {fields}, ...}");
    return;
  }
  for (const auto& [key, fields] : json.members()) {
    // The last colon separates the type, so object names may contain colons themselves.
    const auto colon = key.rfind(':');
    const std::string where = "overrides." + key;
    if (colon == std::string::npos || colon + 1 == key.size()) {
      Error(path, where, "expected \"Path/To/Object:ComponentType\" (\":Type\" for this object)");
      continue;
    }
    const std::string subPath = key.substr(0, colon), typeName = key.substr(colon + 1);
    // The path starts below the copy's root and does not include the root's name.
    Transform* target = subPath.empty() ? &object.transform() : object.transform().Find(subPath);
    const ComponentType* type = ComponentType::Find(typeName);
    if (!target || !type) {
      Error(path, where, !target ? subPath + " resolves to nothing" : "unknown component type");
      continue;
    }
    Component* component = nullptr;
    // The first component that is of the type or derived from it wins. With two matches on one
    // object, the second cannot be overridden.
    for (const auto& c : target->gameObject().components())
      if (!component && c->GetType().IsA(*type)) component = c.get();
    if (!component) {
      Error(path, where, "no " + typeName + " there");
      continue;
    }
    // References set here are queued with this file's own, so "#..." in an override is looked up
    // from the root of the file that places the template, not from the copy.
    ReadFields(fields, *component, subPath.empty() ? path : path + "/" + subPath);
  }
}

void TemplateBuilder::ResolveReferences(const GameObject& base, bool baseIsReferable) {
  for (const auto& [path, pending] : refs_) {
    // Null means Resolve has already recorded the reason, so only a mismatch of types is reported
    // here.
    Object* target = Resolve(pending, base, baseIsReferable, path);
    if (target && !pending.type->setRef(pending.address, target))
      Error(path, pending.field, pending.ref.ToString() + " is of the wrong type for this field");
  }
  // Both lists hold plain pointers into the finished tree, which may be destroyed next, so nothing
  // is kept beyond this call.
  refs_.clear();
  firstOfType_.clear();
}

// Narrows a reference down in steps: the root to search from, the object below it, then the
// component if the field wants one. Each failed step records its own error and gives null.
Object* TemplateBuilder::Resolve(const PendingRef& pending, const GameObject& base,
                                 bool baseIsReferable, const std::string& path) {
  const AssetRef& ref = pending.ref;
  auto fail = [&](const std::string& message) -> Object* {
    Error(path, pending.field, message);
    return nullptr;
  };
  const GameObject* root = &base;
  // In the scene, `base` is just a holder that is destroyed after loading, so a reference must not
  // end at it.
  if (ref.templateName.empty() && ref.path.empty() && !baseIsReferable)
    return fail("the scene has no root object to refer to; name one, like #Game");
  if (!ref.templateName.empty()) {
    // The field will point into the stored template itself, shared by all who refer to it, not at
    // a copy. A template that names itself this way while being read is refused as a cycle; "#"
    // reaches its own root.
    const auto loaded = library_.Load(ref.templateName);
    if (!loaded.root) return fail(loaded.problem);
    root = loaded.root;
  }
  const Transform* found = ref.path.empty() ? &root->transform() : root->transform().Find(ref.path);
  if (!found) return fail(ref.ToString() + " resolves to nothing");
  GameObject& object = found->gameObject();

  if (pending.type->kind == ValueKind::ObjectRef) {
    if (!ref.componentType.empty())
      return fail(ref.ToString() + ": this field takes an object, not a component");
    return &object;
  }
  // Without a component type in the reference, the field's own type is searched for. A type that
  // is given may only narrow it: it must be the field's type or derived from it.
  const ComponentType& fieldType = *pending.type->refType();
  const ComponentType* wanted = &fieldType;
  if (!ref.componentType.empty()) {
    wanted = ComponentType::Find(ref.componentType);
    if (!wanted) return fail(ref.ToString() + ": unknown component type");
    if (!wanted->IsA(fieldType))
      return fail(ref.ToString() + ": this field takes a " + fieldType.name);
  }
  // Many references into one object of many components must not scan it each time.
  auto [cached, isNew] = firstOfType_.try_emplace({&object, wanted}, nullptr);
  // Only the first lookup of this object and type scans. A miss is stored as null as well, so
  // repeated failing references do not scan again either.
  if (isNew)
    for (const auto& c : object.components())
      if (!cached->second && c->GetType().IsA(*wanted)) cached->second = c.get();
  if (cached->second) return cached->second;
  return fail(ref.ToString() + " has no " + wanted->name);
}

}  // namespace hatch
