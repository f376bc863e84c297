#pragma once
// The shipped scene (on the playground world) with the analytics reports of the test kept
// and a recording review service in place of the desktop's prompt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/RecordingReview.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"

namespace hatch::testing {

class SettingsFixture : public ShippedScene {
 protected:
  void SetUp() override {
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    game = Game::active();
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override {
    recorded_.reset();
    ShippedScene::TearDown();
  }
  // The values of the design reports "`name`:World…" ("Settings:Zoom"), oldest first.
  std::vector<float> Reported(std::string_view name) const {
    std::vector<float> values;
    const std::string prefix = std::string(name) + ":World";
    for (const StoredEvent& e : events)
      if (e.name.starts_with(prefix)) values.push_back(static_cast<float>(e.value));
    return values;
  }
  // Waits out a world's rebuild behind the cover.
  void Rebuilt() { rt.StepFrames(40); }

  RecordingReview review;
  DeviceScope reviewScope{Device{.clock = &clock, .reachability = &online, .review = &review}};
  Game* game = nullptr;
  std::vector<StoredEvent> events;

 private:
  std::optional<RecordedEvents> recorded_;
};

}  // namespace hatch::testing
