#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace hatch {
namespace {

// Starts timed things from its hooks; every callback counts on the component itself, so a
// callback run after its death reads freed memory.
class Starter : public Behaviour {
  HATCH_COMPONENT(Starter, Behaviour)
 public:
  std::function<void(Starter&)> start, update, lateUpdate;
  int calls = 0;
  int* seen = nullptr;  // outlives the component: what the callbacks reached
  void Count() {
    ++calls;
    ++*seen;
  }
  void Start() override {
    if (start) start(*this);
  }
  void Update() override {
    if (update) update(*this);
  }
  void LateUpdate() override {
    if (lateUpdate) lateUpdate(*this);
  }
};
HATCH_REGISTER(Starter, [](auto&) {})

struct Made {
  Runtime rt;
  int seen = 0;
  GameObject* object = GameObject::Create("maker");
  Starter* maker = object->AddComponent<Starter>();
  Made() { maker->seen = &seen; }
};

struct OwnerCase {
  std::string name;
  std::function<void(Starter&)> start;
};

class TweenOwners : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(TweenOwners, DieQuietlyWithTheComponentThatMadeThem) {
  Made m;
  m.maker->start = GetParam().start;
  m.rt.Advance(0.2f);
  Destroy(m.object);
  m.rt.Advance(2.f);
  EXPECT_EQ(m.seen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenOwners,
    ::testing::Values(
        OwnerCase{"DelayedCall",
                  [](Starter& s) { Tweens::DelayedCall(0.5f, [&s] { s.Count(); }); }},
        OwnerCase{"IntervalThenCallback",
                  [](Starter& s) {
                    Tweens::NewSequence().AppendInterval(0.5f).AppendCallback([&s] { s.Count(); });
                  }},
        OwnerCase{"Attack",
                  [](Starter& s) {
                    GameObject* pivot = GameObject::Create("pivot");
                    Sequence attack = Tweens::NewSequence();
                    attack.Append(Tweens::MoveLocal(pivot->transform(), Vec3(0, 0, 1), 0.25f))
                        .AppendCallback([&s] { s.Count(); })
                        .Append(Tweens::MoveLocal(pivot->transform(), Vec3(0), 0.25f));
                    attack.OnComplete([&s] { s.Count(); });
                  }},
        OwnerCase{"Virtual",
                  [](Starter& s) {
                    Tweens::Virtual(0.f, 1.f, 1.f, [&s](float) { s.Count(); }).SetDelay(0.5f);
                  }}),
    [](const auto& info) { return info.param.name; });

// The same things left alone run to the end: the owner only ever stops them.
TEST_P(TweenOwners, RunWhileTheirOwnerLives) {
  Made m;
  m.maker->start = GetParam().start;
  m.rt.Advance(2.f);
  EXPECT_GT(m.seen, 0);
}

TEST(TweenOwner, ALinkMovesTheTweenToAnotherOwner) {
  Made m;
  GameObject* keeper = GameObject::Create("keeper");
  int lost = 0, kept = 0;
  m.maker->start = [&](Starter&) {
    Tweens::DelayedCall(0.5f, [&] { ++lost; });
    Tweens::DelayedCall(0.5f, [&] { ++kept; }).SetLink(keeper);
  };
  m.rt.Step();
  Destroy(m.object);
  m.rt.Advance(1.f);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(kept, 1);
  // Linked to nobody: it outlives every object.
  Tweens::DelayedCall(0.5f, [&] { ++kept; }).SetLink(keeper).SetLink(nullptr);
  Destroy(keeper);
  m.rt.Advance(1.f);
  EXPECT_EQ(kept, 2);
}

// A completion that starts the next step hands it the same owner, so the chain stops with it.
TEST(TweenOwner, CallbacksRunOnTheirOwnersBehalf) {
  Made m;
  m.maker->start = [](Starter& s) {
    Tweens::DelayedCall(0.25f, [&s] { Tweens::DelayedCall(0.5f, [&s] { s.Count(); }); });
  };
  m.rt.Advance(0.5f);
  Destroy(m.object);
  m.rt.Advance(1.f);
  EXPECT_EQ(m.seen, 0);
}

// A callback placed in someone else's sequence is skipped once its own maker is gone; the
// sequence and the rest of it play on.
TEST(TweenOwner, APlacedCallbackBelongsToWhoPlacedIt) {
  Made m;
  int others = 0;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.5f).AppendCallback([&] { ++others; });
  m.maker->start = [s](Starter& maker) mutable {
    s.InsertCallback(0.25f, [&maker] { maker.Count(); });
  };
  m.rt.Step();
  Destroy(m.object);
  m.rt.Advance(1.f);
  EXPECT_EQ(m.seen, 0);
  EXPECT_EQ(others, 1);
}

// Update runs before the tween phase of the same frame, so a tween made there is applied in
// that frame already, at its start; its time counts from that frame's time, so it ends
// exactly its duration later, like a delayed call made beside it.
TEST(TweenFrame, ATweenMadeInUpdateIsAppliedThatFrameAndEndsItsDurationLater) {
  Made m;
  float value = -1;
  int updates = 0;
  double madeAt = -1, endedAt = -1, calledAt = -1, seenInLateUpdate = -1;
  m.maker->update = [&](Starter&) {
    if (madeAt >= 0) return;
    madeAt = Time::time();
    Tweens::Float(&value, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { endedAt = Time::time(); });
    Tweens::DelayedCall(0.5f, [&] { calledAt = Time::time(); });
  };
  m.maker->lateUpdate = [&](Starter&) {
    if (seenInLateUpdate < 0) seenInLateUpdate = updates;
  };
  value = 0;
  m.rt.StepFrames(3);
  ASSERT_GE(madeAt, 0.0);
  EXPECT_EQ(seenInLateUpdate, 1);  // applied before the LateUpdate of the frame it was made
  EXPECT_NEAR(value, 2.f * Runtime::kFrame / 0.5f, 1e-4f);
  m.rt.Advance(1.f);
  EXPECT_NEAR(endedAt - madeAt, 0.5, 1e-4);
  EXPECT_NEAR(calledAt - madeAt, 0.5, 1e-4);
}

}  // namespace
}  // namespace hatch
