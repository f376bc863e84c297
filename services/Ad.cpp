#include "services/Ad.h"

#include "platform/scene/Scene.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(Ad, [](auto& f) { f("on", &Ad::on); })

Ad* Ad::active() {
  static Ref<Ad> cached;
  if (!cached) cached = FindObjectOfType<Ad>(true);
  return cached.get();
}

void Ad::ShowRewarded(std::string_view place, std::function<void()> onReward) {
  place_ = place;
  onReward_ = std::move(onReward);
  if (!on) {
    if (auto reward = std::exchange(onReward_, {})) reward();
    return;
  }
  Analytics::ReqestRewarded(place_);
  // Nothing is ever loaded until the network is connected.
  onReward_ = {};
  Analytics::FailRewarded(place_, "Ready");
}

}  // namespace hatch
