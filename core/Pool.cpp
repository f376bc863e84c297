#include "core/Pool.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Instantiate.h"

namespace hatch {

HATCH_REGISTER(Pool, [](auto&) {})

Pool* Pool::active() {
  static Ref<Pool> cached;
  if (!cached) cached = FindObjectOfType<Pool>(true);
  return cached.get();
}

Component* Pool::Get(const Component& templ, Transform* parent) {
  const GameObject& original = templ.gameObject();
  auto found = data.find(original.name);
  if (found != data.end()) {
    std::vector<Ref<Component>>& parked = found->second;
    // Something may have destroyed a parked object behind the pool's back.
    std::erase_if(parked, [](const Ref<Component>& item) { return !item; });
    // The newest parked one of the template's type: an object of another type that happens
    // to carry this name is not a match, and stays parked without hiding those below it.
    auto match = std::find_if(parked.rbegin(), parked.rend(), [&](const Ref<Component>& item) {
      return item->GetType().IsA(templ.GetType());
    });
    if (match != parked.rend()) {
      Component* item = match->get();
      // Off the list before reparenting: its OnEnable may use the pool itself.
      parked.erase(std::next(match).base());
      item->transform().SetParent(parent);
      item->transform().SetLocalScale(templ.transform().localScale());
      return item;
    }
  }
  ++instantiated;
  Component* item = InstantiateComponent(templ, parent);
  item->gameObject().name = original.name;
  // Its colliders switched off for now (a stone's larvae) come out later without making theirs.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Prepare(item->gameObject());
  return item;
}

int Pool::Parked(const Component& templ) const {
  auto found = data.find(templ.gameObject().name);
  if (found == data.end()) return 0;
  return static_cast<int>(std::count_if(
      found->second.begin(), found->second.end(),
      [&](const Ref<Component>& item) { return item && item->GetType().IsA(templ.GetType()); }));
}

int Pool::Reserve(const Component& templ, int count, int away, Transform* wake) {
  const std::string& name = templ.gameObject().name;
  const int made = std::max(count - Parked(templ), 0);
  std::vector<Ref<Component>>& parked = data[name];
  parked.reserve(parked.size() + static_cast<std::size_t>(made + std::max(away, 0)));
  PhysicsWorld* physics = PhysicsWorld::Current();
  for (int i = 0; i < made; ++i) {
    Component* item = InstantiateComponent(templ, wake);
    item->gameObject().name = name;
    Put(item);
    if (physics) physics->Prepare(item->gameObject());
  }
  return made;
}

void Pool::Put(Component* item) {
  // Parked objects are inactive because the pool's object is.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  data[item->gameObject().name].emplace_back(item);
  item->transform().SetParent(&transform());
}

}  // namespace hatch
