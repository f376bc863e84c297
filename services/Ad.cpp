#include "services/Ad.h"

#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(Ad, [](auto&) {})

Ad* Ad::active() {
  static Ref<Ad> cached;
  if (!cached) cached = FindObjectOfType<Ad>(true);
  return cached.get();
}

}  // namespace hatch
