#pragma once
// `Pool`: scene objects kept for reuse, grouped by name.
//
// An instance made by the pool carries exactly its template's name, and that name is the
// key it is parked and found under. The pool's own object stays inactive (Put switches it
// off if it was authored on), so a parked object is inactive without anyone deactivating
// it; reparenting it under an active parent runs its OnEnable again, parking it OnDisable.
//
//   Item* item = Pool::active()->Get(itemTemplate, &tile->transform());
//   ...
//   Pool::active()->Put(item);
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/scene/Scene.h"

namespace hatch {

class Pool : public Component {
  HATCH_COMPONENT(Pool, Component)

 public:
  // The scene's pool, inactive objects included; found on first use and again whenever
  // the cached one is gone. Null when the scene has none.
  static Pool* active();

  // Parked components by object name, used last in, first out.
  std::unordered_map<std::string, std::vector<Ref<Component>>> data;

  // A component like `templ` under `parent`: the last one of its type parked under the
  // template's name, with the template's local scale back, or else a fresh instance named
  // as the template. Position and rotation are the caller's.
  template <class T>
  requires std::is_base_of_v<Component, T> T* Get(const T* templ, Transform* parent) {
    // Get(Component) only ever returns a component of the template's own type.
    return static_cast<T*>(Get(static_cast<const Component&>(*templ), parent));
  }
  Component* Get(const Component& templ, Transform* parent);

  // Parks `item` under its object's name. Nothing else about it is reset.
  void Put(Component* item);
};

}  // namespace hatch
