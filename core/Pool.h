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
//
// `Reserve` makes copies ahead and parks them, so play can take them without making one: a
// world reserves what its ring may hold before its first frame. Each copy wakes (Awake,
// OnEnable) under the parent given before it is parked, so what waking allocates happens then
// too, and its colliders (inactive ones too) get their physics side, so taking it in play
// allocates nothing there either; whatever it draws from the device's random is the caller's
// to scope.
//
//   pool->Reserve(*itemTemplate, 12, 30, &world->transform());  // 12 parked, room for 30 more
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
  // as the template, its colliders' physics side made (the switched-off ones too). Position
  // and rotation are the caller's.
  template <class T>
  requires std::is_base_of_v<Component, T> T* Get(const T* templ, Transform* parent) {
    // Get(Component) only ever returns a component of the template's own type.
    return static_cast<T*>(Get(static_cast<const Component&>(*templ), parent));
  }
  Component* Get(const Component& templ, Transform* parent);

  // Parks `item` under its object's name. Nothing else about it is reset.
  void Put(Component* item);

  // Makes copies of `templ`, woken under `wake` (active), until `count` of its type are parked
  // under its name, with room on its list for `away` more (copies out in play now, parked
  // again later). Returns how many it made.
  int Reserve(const Component& templ, int count, int away, Transform* wake);
  // How many of `templ`'s type are parked under its name.
  int Parked(const Component& templ) const;

  // Copies Get had to make because none of the kind was parked.
  int instantiated = 0;
};

}  // namespace hatch
