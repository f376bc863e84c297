#pragma once
// The shipped scene with the player hatched and playing, the analytics events recorded, and
// the pointer pressed and released the way a finger does.
#include <gtest/gtest.h>
#include <optional>

#include <string>
#include <vector>

#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Level.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "services/Analytics.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"

namespace hatch::testing {

class FightFixture : public ShippedScene {
 protected:
  void SetUp() override {
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e); });
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::active()->player, nullptr);
    game().Play();
    rt.Advance(2.5f);  // the hatch and the camera's pull-back
    ASSERT_TRUE(player().enabled());
  }
  void TearDown() override {
    recorded_.reset();
    ShippedScene::TearDown();
  }

  Game& game() { return *Game::active(); }
  Player& player() { return *game().player; }

  // Presses at `at` for one frame, then releases.
  void Tap(Vec2 at = {540.f, 1500.f}) {
    Frame([&] {
      input.SetMousePosition(at);
      input.SetMouseButton(0, true);
    });
    Frame([&] { input.SetMouseButton(0, false); });
  }
  // Where `element` is on the 1080 × 1920 screen.
  static Vec2 CenterOf(const Transform& element) {
    const auto rect = UiLayout::ScreenRect(element, Vec2(1080.f, 1920.f));
    EXPECT_TRUE(rect.has_value());
    return rect ? rect->center() : Vec2(0.f);
  }
  // A UI rectangle of `size` under `parent`, `offset` from its centre.
  static GameObject& Rect(const char* name, Transform& parent, Vec2 offset = {0.f, 0.f},
                          Vec2 size = {100.f, 100.f}) {
    GameObject& object = *GameObject::Create(name, &parent);
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return object;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const StoredEvent& e : events) n += e.name == name;
    return n;
  }
  // The value of the first event whose name starts with `prefix`; -1 when there is none.
  double ValueOf(const std::string& prefix) const {
    for (const StoredEvent& e : events)
      if (e.name.rfind(prefix, 0) == 0) return e.value;
    return -1.0;
  }

  std::vector<StoredEvent> events;
  std::optional<RecordedEvents> recorded_;
};

}  // namespace hatch::testing
