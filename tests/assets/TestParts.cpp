#include "tests/assets/TestParts.h"

#include "platform/log/Log.h"

HATCH_ENUM(hatch::testing::PartKind, false, {"Head", 0}, {"Chest", 1}, {"Leg", 2}, {"Tail", 3})
HATCH_ENUM(hatch::testing::PartTags, true, {"Food", 1}, {"Obstacle", 2}, {"Big", 4})

namespace hatch::testing {

HATCH_REGISTER(TestPart, [](auto& f) {
  f("count", &TestPart::count);
  f("speed", &TestPart::speed);
  f("on", &TestPart::on);
  f("label", &TestPart::label);
  f("v2", &TestPart::v2);
  f("v3", &TestPart::v3);
  f("v4", &TestPart::v4);
  f("turn", &TestPart::turn);
  f("color", &TestPart::color);
  f("kind", &TestPart::kind);
  f("tags", &TestPart::tags);
  f("target", &TestPart::target);
  f("other", &TestPart::other);
  f("bone", &TestPart::bone);
  f("chain", &TestPart::chain);
  f("weights", &TestPart::weights);
  f("kinds", &TestPart::kinds);
})
HATCH_REGISTER(TestLimb, [](auto& f) { f("reach", &TestLimb::reach); })
HATCH_REGISTER(TestAbstract, [](auto&) {})
HATCH_REGISTER(TestComplainer, [](auto&) {})

void TestComplainer::Awake() {
  Log::Error("Complainer on " + gameObject().name + " has no data");
}

}  // namespace hatch::testing
