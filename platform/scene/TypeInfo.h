#pragma once
// The one description of each component type: its name, base, factory and authored
// fields. Loading from JSON, Instantiate and the inspector all read it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Enum.h"
#include "platform/scene/Object.h"

namespace hatch {

class Component;
class GameObject;
struct ComponentType;

enum class ValueKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  IVec2,
  IVec3,
  Enum,
  Flags,
  ObjectRef,
  ComponentRef,
  Array
};

// How to read, write and copy one kind of field value in memory.
struct ValueType {
  ValueKind kind;
  void (*copy)(void* dst, const void* src) = nullptr;  // plain values, enums
  const EnumInfo* (*enumInfo)() = nullptr;             // Enum, Flags
  std::int32_t (*getInt)(const void*) = nullptr;       // Enum, Flags
  void (*setInt)(void*, std::int32_t) = nullptr;       // Enum, Flags
  const ComponentType* (*refType)() = nullptr;         // ComponentRef target
  Object* (*getRef)(const void*) = nullptr;            // ObjectRef, ComponentRef
  bool (*setRef)(void*, Object*) = nullptr;            // false when the object is of the wrong type
  const ValueType* element = nullptr;                  // Array
  std::size_t (*size)(const void*) = nullptr;          // Array
  void (*resize)(void*, std::size_t) = nullptr;        // Array
  void* (*at)(void*, std::size_t) = nullptr;           // Array
};

// What a string field (or array of strings) names, so that the asset check can look it up:
// a mesh of the MeshLibrary, a sprite of the atlas, a file in sounds/, a template, or any
// file in the assets folder.
enum class AssetName { None, Mesh, Sprite, Sound, Template, File };

struct FieldInfo {
  std::string name;
  const ValueType* type;
  std::function<void*(Component&)> address;
  AssetName names = AssetName::None;
};

struct ComponentType {
  std::string name;
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;                       // own fields; see AllFields
  bool hasStart = false, hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

  bool IsA(const ComponentType& other) const;
  // Fields of the base types first, then this type's.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view fieldName) const;

  static const ComponentType* Find(std::string_view typeName);
  static std::vector<const ComponentType*> All();
  static void Register(const ComponentType& type);
};

// ---- value types -------------------------------------------------------------------

template <class T>
struct ValueTraits;

template <class T>
const ValueType& ValueTypeOf() {
  static const ValueType type = ValueTraits<T>::Make();
  return type;
}

template <class T>
ValueType PlainValue(ValueKind kind) {
  ValueType t{kind};
  t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
  return t;
}

#define HATCH_PLAIN_VALUE(CppType, Kind)                                     \
  template <>                                                                \
  struct ValueTraits<CppType> {                                              \
    static ValueType Make() { return PlainValue<CppType>(ValueKind::Kind); } \
  };
HATCH_PLAIN_VALUE(bool, Bool)
HATCH_PLAIN_VALUE(std::int32_t, Int)
HATCH_PLAIN_VALUE(float, Float)
HATCH_PLAIN_VALUE(std::string, String)
HATCH_PLAIN_VALUE(Vec2, Vec2)
HATCH_PLAIN_VALUE(Vec3, Vec3)
HATCH_PLAIN_VALUE(Vec4, Vec4)
HATCH_PLAIN_VALUE(Quat, Quat)
HATCH_PLAIN_VALUE(Color, Color)
HATCH_PLAIN_VALUE(IVec2, IVec2)
HATCH_PLAIN_VALUE(IVec3, IVec3)
#undef HATCH_PLAIN_VALUE

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static ValueType Make() {
    ValueType t = PlainValue<E>(ValueKind::Enum);
    t.enumInfo = [] { return &EnumNames<E>(); };
    if (EnumNames<E>().isFlags) t.kind = ValueKind::Flags;
    t.getInt = [](const void* p) { return static_cast<std::int32_t>(*static_cast<const E*>(p)); };
    t.setInt = [](void* p, std::int32_t v) { *static_cast<E*>(p) = static_cast<E>(v); };
    return t;
  }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static ValueType Make() {
    ValueType t{std::is_same_v<T, GameObject> ? ValueKind::ObjectRef : ValueKind::ComponentRef};
    if constexpr (!std::is_same_v<T, GameObject>) t.refType = [] { return &T::StaticType(); };
    t.getRef = [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->get(); };
    t.setRef = [](void* p, Object* o) {
      T* typed = o ? dynamic_cast<T*>(o) : nullptr;
      if (o && !typed) return false;
      *static_cast<Ref<T>*>(p) = typed;
      return true;
    };
    return t;
  }
};

template <class E>
struct ValueTraits<std::vector<E>> {
  static ValueType Make() {
    ValueType t{ValueKind::Array};
    t.element = &ValueTypeOf<E>();
    t.size = [](const void* p) { return static_cast<const std::vector<E>*>(p)->size(); };
    t.resize = [](void* p, std::size_t n) { static_cast<std::vector<E>*>(p)->resize(n); };
    t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(p))[i]; };
    return t;
  }
};

// ---- registration ------------------------------------------------------------------

template <class C>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldInfo>& fields) : fields_(fields) {}
  // f("mesh", &MeshRenderer::mesh, AssetName::Mesh): a field that names an asset.
  template <class F, class Owner>
  FieldList& operator()(std::string name, F Owner::*member, AssetName names = AssetName::None) {
    static_assert(std::is_base_of_v<Owner, C>);
    fields_.push_back({std::move(name), &ValueTypeOf<F>(),
                       [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); },
                       names});
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

template <class C, class Describe>
const ComponentType& MakeComponentType(const char* name, const ComponentType* base,
                                       Describe describe) {
  auto* type = new ComponentType();
  type->name = name;
  type->base = base;
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
    type->create = [] { return std::unique_ptr<Component>(new C()); };
  FieldList<C> list(type->fields);
  describe(list);
  // A hook counts as present when the type (or a base below Component) overrides it.
  type->hasStart = !std::is_same_v<decltype(&C::Start), void (Component::*)()>;
  type->hasUpdate = !std::is_same_v<decltype(&C::Update), void (Component::*)()>;
  type->hasFixedUpdate = !std::is_same_v<decltype(&C::FixedUpdate), void (Component::*)()>;
  type->hasLateUpdate = !std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()>;
  ComponentType::Register(*type);
  return *type;
}

// In the class body of a component:  HATCH_COMPONENT(Fox, Behaviour)
#define HATCH_COMPONENT(Type, BaseType)                    \
 public:                                                   \
  using Super = BaseType;                                  \
  static const ::hatch::ComponentType& StaticType();       \
  const ::hatch::ComponentType& GetType() const override { \
    return StaticType();                                   \
  }                                                        \
                                                           \
 private:

// In one .cpp, inside the component's namespace:
//   HATCH_REGISTER(Fox, [](auto& f) { f("speed", &Fox::speed); })
#define HATCH_REGISTER(Type, ...)                                                         \
  const ::hatch::ComponentType& Type::StaticType() {                                      \
    static const ::hatch::ComponentType& type =                                           \
        ::hatch::MakeComponentType<Type>(#Type, &Type::Super::StaticType(), __VA_ARGS__); \
    return type;                                                                          \
  }                                                                                       \
  [[maybe_unused]] static const ::hatch::ComponentType& registered##Type = Type::StaticType();

}  // namespace hatch
