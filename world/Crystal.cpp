/*
 * Throws `count` gems one by one, each taken through the base treasure's TakeCoin, turned at
 * random and dropped at its own landing point, then reports the total.
 */
#include "world/Crystal.h"

#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(Crystal, [](auto& f) { f("count", &Crystal::count); })

void Crystal::DropCoins() {
  Random& random = *Device::Current().random;
  for (int i = 0; i < count; ++i) {
    const Vec3 landing = LandingPoint();
    Coin* gem = TakeCoin();
    if (!gem) continue;
    const float x = static_cast<float>(random.Range(-30, 30));
    const float y = static_cast<float>(random.Range(-90, 90));
    const float z = static_cast<float>(random.Range(-30, 30));
    gem->transform().SetLocalRotation(Euler(x, y, z));
    // Each gem is worth 1, so the default count of 5 pays 5.
    gem->Drop(1, landing);
  }
  Analytics::Event("Gems", "Treasure", static_cast<float>(count));
}

}  // namespace hatch
