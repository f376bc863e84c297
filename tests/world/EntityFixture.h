#pragma once
// The shipped scene with its world, wallets and pool, the shipped item templates, and the
// analytics reports of the test collected by full name ("Boost:LevelUp:World000").
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "hud/Info.h"
#include "platform/scene/GameObject.h"
#include "services/Analytics.h"
#include "tests/creatures/CreatureFixture.h"
#include "tests/support/RecordedEvents.h"
#include "world/Item.h"

namespace hatch::testing {

class EntityFixture : public CreatureFixture {
 protected:
  void SetUp() override {
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
    CreatureFixture::SetUp();
    if (HasFatalFailure()) return;
    info = Game::active()->info.get();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->money, nullptr);
    ASSERT_NE(info->gems, nullptr);
  }
  void TearDown() override {
    recorded_.reset();
    CreatureFixture::TearDown();
  }

  template <class T>
  T* Make(const std::string& path, const Vec3& at) {
    const T* templ = Templates::Get(path)->GetComponent<T>();
    EXPECT_NE(templ, nullptr) << path;
    T* item = Instantiate(*templ);
    item->transform().SetPosition(at);
    item->Randomize();
    return item;
  }
  // The value of the one report named `name`, or NaN when there is none or several.
  double Reported(const std::string& name) const {
    double value = std::nan("");
    int n = 0;
    for (const StoredEvent& e : events)
      if (e.name == name) value = e.value, ++n;
    return n == 1 ? value : std::nan("");
  }

  Info* info = nullptr;
  std::vector<StoredEvent> events;
  std::optional<RecordedEvents> recorded_;
};

}  // namespace hatch::testing
