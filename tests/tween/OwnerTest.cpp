/*
 * Starts timed work from a component's Start, destroys the component's object before the first
 * callback is due, and runs on well past that time. Each callback writes through the component to
 * a counter owned by the test, which must still be 0 at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"

namespace hatch {
namespace {

// Starts one timed thing from its Start; every callback counts on the component itself.
class Starter : public Behaviour {
  HATCH_COMPONENT(Starter, Behaviour)
 public:
  std::function<void(Starter&)> start;
  int calls = 0;
  int* seen = nullptr;  // outlives the component: what the callbacks reached
  void Count() {
    ++calls;
    ++*seen;
  }
  // Calls the function unchecked, and an empty one would throw, so the test sets it before the
  // first step.
  void Start() override { start(*this); }
};
HATCH_REGISTER(Starter, [](auto&) {})

struct OwnerCase {
  std::string name;
  std::function<void(Starter&)> start;
};

class TweenOwners : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(TweenOwners, DieQuietlyWithTheComponentThatMadeThem) {
  Runtime rt;
  int seen = 0;
  GameObject* o = GameObject::Create("attacker");
  auto* starter = o->AddComponent<Starter>();
  starter->seen = &seen;
  starter->start = GetParam().start;
  // Long enough for Start to run, yet short of the earliest callback, at 0.25 s in the Attack
  // case.
  rt.Advance(0.2f);
  Destroy(o);
  rt.Advance(2.f);
  EXPECT_EQ(seen, 0);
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
                    // A separate object that is not destroyed with the attacker, so losing a
                    // step's target cannot be what stops this sequence.
                    GameObject* pivot = GameObject::Create("pivot");
                    Sequence attack = Tweens::NewSequence();
                    attack.Append(Tweens::MoveLocal(pivot->transform(), Vec3(0, 0, 1), 0.25f))
                        .AppendCallback([&s] { s.Count(); })
                        .Append(Tweens::MoveLocal(pivot->transform(), Vec3(0), 0.25f));
                    attack.OnComplete([&s] { s.Count(); });
                  }},
        OwnerCase{"Virtual",
                  [](Starter& s) {
                    // Would call back on each update once the 0.5 s delay is over, by which time
                    // the owner is gone.
                    Tweens::Virtual(0.f, 1.f, 1.f, [&s](float) { s.Count(); }).SetDelay(0.5f);
                  }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hatch
