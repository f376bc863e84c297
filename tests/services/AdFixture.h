#pragma once
// An Ad on a simulated network that initialises and loads at once (no delays), with a
// 5 s countdown and a 1/60 s frame loop that pumps the network at every frame's end. Every
// report lands in `events`. The network starts certain: everything fills, nothing fails or
// hangs; a test changes that with Schedule() between its steps.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdPump.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "services/Ad.h"
#include "tests/support/RecordedEvents.h"

namespace hatch::testing {

// A network that initialises and loads at once, with these chances (0 or 1: certain).
constexpr SimulatedAdConfig Instant(float fill = 1.f, float fail = 0.f, float hang = 0.f) {
  return {.fill = fill, .fail = fail, .hang = hang, .initDelay = 0.f, .loadDelay = 0.f};
}

class AdFixture {
 protected:
  AdFixture() {
    Data::ForgetCaches();
    settings.sdkKey = "key";
    settings.rewardedId = "rewarded";
    settings.interstitialId = "inter";
    settings.bannerId = "banner";
  }
  ~AdFixture() { Data::ForgetCaches(); }

  // Starts the Ad in world index `world` for analytics group `group`; the first frame's end
  // brings the SDK up, the second both ads' loads (when they fill).
  Ad& Start(int world = 1, int group = 0) {
    Data::SetWorld(world);
    Data::Set(keys::Group, group);
    ad = GameObject::Create("Ad")->AddComponent<Ad>();
    rt.StepFrames(2);
    return *ad;
  }
  // From now on the network draws by `config` (chances of 0 or 1 are certain).
  void Schedule(SimulatedAdConfig config) { network.Configure(config, 1); }
  // Design events reported whose identifier begins with `prefix` ("Ad:FailReady:GEM20").
  int Reported(std::string_view prefix) const {
    int n = 0;
    for (const StoredEvent& e : events) n += e.kind == "design" && e.name.starts_with(prefix);
    return n;
  }

  MemoryStore store;
  StoreScope storeScope{store};
  AdSettings settings;
  SimulatedAdNetwork network{Instant()};
  std::vector<StoredEvent> events;
  RecordedEvents recorded{[this](const StoredEvent& e) { events.push_back(e); },
                          {.ads = &network, .adSettings = &settings}};
  Runtime rt;
  AdPump pump{rt.loop()};
  Ad* ad = nullptr;
};

}  // namespace hatch::testing
