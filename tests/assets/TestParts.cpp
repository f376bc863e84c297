/*
 * Registers the test components and ties the field names authored in JSON to their members. The
 * order of the calls is the order in which the unknown-field error lists them.
 */
#include "tests/assets/TestParts.h"

#include "platform/log/Log.h"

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
  f("cells", &TestPart::cells);
  f("box", &TestPart::box);
  f("kind", &TestPart::kind);
  f("tags", &TestPart::tags);
  f("target", &TestPart::target);
  f("other", &TestPart::other);
  f("bone", &TestPart::bone);
  f("chain", &TestPart::chain);
  f("weights", &TestPart::weights);
  f("kinds", &TestPart::kinds);
  // The extra argument says which kind of asset the string names; label has none and stays plain
  // text.
  f("sprite", &TestPart::sprite, AssetName::Sprite);
  f("sound", &TestPart::sound, AssetName::Sound);
  f("spawn", &TestPart::spawn, AssetName::Template);
  f("meshes", &TestPart::meshes, AssetName::Mesh);
})
HATCH_REGISTER(TestLimb, [](auto& f) { f("reach", &TestLimb::reach); })
HATCH_REGISTER(TestAbstract, [](auto&) {})
HATCH_REGISTER(TestComplainer, [](auto&) {})

void TestComplainer::Awake() {
  Log::Error("Complainer on " + gameObject().name + " has no data");
}

}  // namespace hatch::testing
