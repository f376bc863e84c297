/*
 * Follows template JSON from file to live objects: Load builds a template into the runtime's
 * templates scene, and Instantiate copies it with inner references turned to the copy. When a file
 * has errors, Load gives null and ErrorsOf tells the file, object path and field of each. The
 * parameterised suite runs one small bad file per row, while separate tests cover overrides,
 * cycles, nesting depth and very long values. The enum tests at the end check the tables that pair
 * value names with numbers, which enum and flag fields are authored by.
 */
#include <gmock/gmock.h>

#include "core/EffectType.h"
#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/scene/Instantiate.h"
#include "tests/assets/AssetFixture.h"

namespace hatch::testing {
namespace {

using ::testing::HasSubstr;

// Paths start at the file's root: `#` alone is Creature, `#Head/Jaw` goes down by child name, and
// `#Head:TestPart` picks a component on the object reached. The `//` line is part of the string,
// so this also needs the reader to accept comments in JSON.
const char* kCreature = R"({
  // References inside the file, by path.
  "name": "Creature", "tag": "Enemy", "layer": 3,
  "components": [{"type": "TestPart", "fields": {
    "target": "#Head/Jaw", "other": "#Head:TestPart", "bone": "#Head/Jaw",
    "chain": ["#", "#Head", "#Head/Jaw"]}}],
  "children": [
    {"name": "Head", "position": [0, 1, 2], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "TestPart", "enabled": false}],
     "children": [{"name": "Jaw", "active": false}]}
  ]
})";

TEST_F(AssetFixture, InstancesOfATemplateReferToTheirOwnObjects) {
  Write("creature", kCreature);
  GameObject* original = Load("creature");
  ASSERT_NE(original, nullptr) << Text(library.ErrorsOf("creature"));
  // A template lives in the templates scene, apart from the objects in play.
  EXPECT_EQ(&original->scene(), &runtime.templates());
  EXPECT_EQ(original->tag, "Enemy");
  EXPECT_EQ(original->layer, 3);

  GameObject* a = Instantiate(*original);
  GameObject* b = Instantiate(*original);
  // Two copies are checked against their own children. A reference still aimed at the original, or
  // one shared by both copies, would fail in at least one round.
  for (GameObject* copy : {a, b}) {
    Transform* head = copy->transform().Find("Head");
    Transform* jaw = copy->transform().Find("Head/Jaw");
    ASSERT_TRUE(head && jaw);
    auto* part = copy->GetComponent<TestPart>();
    EXPECT_EQ(part->target.get(), &jaw->gameObject());
    EXPECT_EQ(part->other.get(), head->gameObject().GetComponent<TestPart>());
    EXPECT_EQ(part->bone.get(), jaw);
    ASSERT_EQ(part->chain.size(), 3u);
    // A bare `#` must become the copy's own root, and each element of a list is turned to the copy
    // just like a single reference.
    EXPECT_EQ(part->chain[0].get(), &copy->transform());
    EXPECT_EQ(part->chain[1].get(), head);
    EXPECT_EQ(part->chain[2].get(), jaw);
    EXPECT_FALSE(head->gameObject().GetComponent<TestPart>()->enabled());
    EXPECT_FALSE(jaw->gameObject().activeSelf());
    EXPECT_EQ(head->localPosition(), Vec3(0, 1, 2));
    EXPECT_EQ(head->localScale(), Vec3(2));
    // The difference is taken component by component, so the same turn written with all signs
    // flipped would fail here, although it rotates alike.
    EXPECT_LT(glm::length(head->localRotation() - Euler(0, 90, 0)), 1e-5f);
  }
  EXPECT_NE(a->GetComponent<TestPart>()->target.get(), b->GetComponent<TestPart>()->target.get());
  // The template is loaded once.
  EXPECT_EQ(Load("creature"), original);
}

TEST_F(AssetFixture, ReadsEveryKindOfFieldAndKeepsDefaults) {
  // The label is left out on purpose, to see its default survive, and a null target is accepted as
  // an empty reference. 2147483647 is the largest 32-bit int and has no exact float form: read
  // through a float it would become 2147483648.
  Write("t", R"({"components": [{"type": "TestPart", "fields": {
    "count": 7, "speed": 2.5, "on": false, "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
    "turn": [0, 0, 1, 0], "color": "#FF000080", "kind": "Leg", "tags": ["Food", "Big"],
    "weights": [0.5, 0.25], "kinds": ["Tail", "Chest"], "target": null, "cells": [5, 5],
    "box": [-1, 0, 2147483647]}}]})");
  GameObject* t = Load("t");
  ASSERT_NE(t, nullptr) << Text(library.ErrorsOf("t"));
  EXPECT_EQ(t->name, "t");  // a root without a name takes the file's
  const TestPart& p = *t->GetComponent<TestPart>();
  EXPECT_EQ(p.count, 7);
  EXPECT_EQ(p.speed, 2.5f);
  EXPECT_FALSE(p.on);
  EXPECT_EQ(p.label, "part");
  EXPECT_EQ(p.v2, Vec2(1, 2));
  EXPECT_EQ(p.v3, Vec3(1, 2, 3));
  EXPECT_EQ(p.v4, Vec4(1, 2, 3, 4));
  // The file lists x, y, z, w, so [0, 0, 1, 0] means z = 1 and w = 0, while the constructor takes
  // w first.
  EXPECT_EQ(p.turn, Quat(0, 0, 0, 1));  // w, x, y, z
  // Eight digits are red, green, blue and alpha: 80 in hex is 128, so alpha is 128 / 255, about
  // 0.5.
  EXPECT_EQ(p.color, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(p.kind, PartKind::Leg);
  EXPECT_EQ(p.tags, PartTags::Food | PartTags::Big);
  EXPECT_EQ(p.cells, IVec2(5, 5));
  EXPECT_EQ(p.box, IVec3(-1, 0, 2147483647));
  // Reading and copying are separate steps, so the integer vectors are checked again on an
  // instance.
  const TestPart& copy = *Instantiate(*t)->GetComponent<TestPart>();
  EXPECT_EQ(copy.cells, IVec2(5, 5));
  EXPECT_EQ(copy.box, p.box);
  EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(p.kinds, (std::vector<PartKind>{PartKind::Tail, PartKind::Chest}));
}

TEST_F(AssetFixture, NestedTemplatesAndReferencesToOtherTemplates) {
  Write("organs/leg", R"({"name": "Leg", "components": [{"type": "TestLimb",
      "fields": {"bone": "#Foot", "reach": 2}}], "children": [{"name": "Foot"}]})");
  // `other` names just an object, so the component is found by the field's type: LegR has a
  // TestLimb, which derives from TestPart and fits. `@organs/leg#Foot` enters the other template
  // and goes on down to its Foot. In an override key the part before the colon is a path inside
  // the placed template, and an empty one means its root.
  Write("creature", R"({"name": "Creature",
    "components": [{"type": "TestPart", "fields": {
      "target": "@organs/leg", "other": "#LegR", "bone": "#LegL/Foot",
      "chain": ["@organs/leg#Foot"]}}],
    "children": [
      {"template": "@organs/leg", "name": "LegL", "position": [-1, 0, 0]},
      {"template": "@organs/leg", "name": "LegR", "scale": [-1, 1, 1],
       "overrides": {":TestLimb": {"reach": 3, "bone": "#LegL/Foot"}},
       "children": [{"name": "Claw"}]}]})");
  GameObject* creature = Load("creature");
  ASSERT_NE(creature, nullptr) << Text(library.ErrorsOf("creature"));
  GameObject* leg = Load("organs/leg");
  ASSERT_NE(leg, nullptr);

  GameObject* copy = Instantiate(*creature);
  auto* part = copy->GetComponent<TestPart>();
  Transform* legL = copy->transform().Find("LegL");
  Transform* legR = copy->transform().Find("LegR");
  ASSERT_TRUE(legL && legR && copy->transform().Find("LegR/Claw"));
  EXPECT_EQ(legL->localPosition(), Vec3(-1, 0, 0));
  EXPECT_EQ(legR->localScale(), Vec3(-1, 1, 1));
  // Another template is referred to, not copied.
  EXPECT_EQ(part->target.get(), leg);
  EXPECT_EQ(part->chain[0].get(), leg->transform().Find("Foot"));
  EXPECT_EQ(part->other.get(), legR->gameObject().GetComponent<TestLimb>());
  EXPECT_EQ(part->bone.get(), legL->Find("Foot"));
  // A placed leg points at its own foot, unless the placing file says otherwise.
  const auto* left = legL->gameObject().GetComponent<TestLimb>();
  const auto* right = legR->gameObject().GetComponent<TestLimb>();
  EXPECT_EQ(left->bone.get(), legL->Find("Foot"));
  EXPECT_EQ(left->reach, 2);
  // A path in an override is resolved from the root of the file that places the leg, not from the
  // leg itself. That is how the right leg can reach over to LegL, a name the leg's own file does
  // not know.
  EXPECT_EQ(right->bone.get(), legL->Find("Foot"));
  EXPECT_EQ(right->reach, 3);
  EXPECT_EQ(leg->GetComponent<TestLimb>()->reach, 2);  // the template itself is untouched

  // Three different mistakes in one placement: Foot exists but has no TestLimb, Toe does not
  // exist, and reech is no field. The errors come in the order the overrides are written. The
  // placement gives no name, so the path shows Leg, taken from the template.
  Write("bad_override", R"({"name": "B", "children": [{"template": "@organs/leg",
      "overrides": {"Foot:TestLimb": {}, "Toe:TestLimb": {}, ":TestLimb": {"reech": 1}}}]})");
  EXPECT_EQ(Load("bad_override"), nullptr);
  // The last message lists the fields of the base type first and then those of TestLimb, in the
  // order they are registered. Adding, renaming or moving a field of TestPart changes this text.
  EXPECT_EQ(Text(library.ErrorsOf("bad_override")),
            "bad_override.json: B/Leg: overrides.Foot:TestLimb: no TestLimb there\n"
            "bad_override.json: B/Leg: overrides.Toe:TestLimb: Toe resolves to nothing\n"
            "bad_override.json: B/Leg: TestLimb.reech: unknown field (TestLimb has fields: count, "
            "speed, on, label, v2, v3, v4, turn, color, cells, box, kind, tags, target, other, "
            "bone, chain, weights, kinds, sprite, sound, spawn, meshes, reach)\n");
}

// Here the template key stands on the root instead of on a child. The copy of Base becomes the
// file's root, keeps its components and takes the new name and layer.
TEST_F(AssetFixture, ATemplateMayBeAVariantOfAnother) {
  Write("base", R"({"name": "Base", "components": [{"type": "TestPart"}]})");
  Write("variant", R"({"template": "@base", "name": "Variant", "layer": 2})");
  GameObject* variant = Load("variant");
  ASSERT_NE(variant, nullptr) << Text(library.ErrorsOf("variant"));
  EXPECT_EQ(variant->name, "Variant");
  EXPECT_EQ(variant->layer, 2);
  // No extra object is left around the copy: the variant is a root itself.
  EXPECT_EQ(variant->transform().parent(), nullptr);
  EXPECT_EQ(&variant->scene(), &runtime.templates());
  EXPECT_NE(variant->GetComponent<TestPart>(), nullptr);
}

// One bad file and the error it must give. `what` becomes the test's name, path and field are
// compared whole, and message needs to be just a part of the real text, so wording around it may
// change.
struct ErrorCase {
  const char* what;
  const char* json;
  const char* path;
  const char* field;
  const char* message;
};

class TemplateErrors : public AssetFixture, public ::testing::WithParamInterface<ErrorCase> {};

// A row must break one rule only, since a second error fails the count before the details are
// compared. The text is read as the template t, which is why the errors name t.json and the self
// reference row can write `@t`.
TEST_P(TemplateErrors, NameFilePathAndField) {
  const ErrorCase& c = GetParam();
  // Counted before the load, so the check at the end sees roots that a failed load left in the
  // templates scene.
  const size_t storedBefore = runtime.templates().roots().size();
  const AssetErrors errors = ErrorsOf(c.json);
  ASSERT_EQ(errors.size(), 1u) << Text(errors);
  EXPECT_EQ(errors[0].file, "t.json");
  EXPECT_EQ(errors[0].path, c.path);
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_THAT(errors[0].message, HasSubstr(c.message));
  EXPECT_EQ(Load("t"), nullptr);
  // Nothing half-read stays behind.
  EXPECT_EQ(runtime.templates().roots().size(), storedBefore);
}

// Puts the given fields on a TestPart on R's child Head, so rows using it expect the path R/Head.
// The pieces are joined as adjacent string literals, so the argument must itself be a literal and
// not a variable.
#define PART(fields)                                                                                     \
  R"({"name": "R", "children": [{"name": "Head", "components": [{"type": "TestPart", "fields": )" fields \
  "}]}]}"
// Where a placed template cannot be found and no name is given, the path shows GameObject in its
// place. The last two rows fail before there is any object to name, so their path and field are
// empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TemplateErrors,
    ::testing::Values(
        ErrorCase{"unknown type", R"({"name": "R", "components": [{"type": "Nope"}]})", "R",
                  "components[0].type", "unknown component type \"Nope\""},
        ErrorCase{"abstract type", R"({"name": "R", "components": [{"type": "TestAbstract"}]})",
                  "R", "components[0].type", "abstract"},
        ErrorCase{"transform", R"({"name": "R", "components": [{"type": "Transform"}]})", "R",
                  "components[0].type", "every object has its Transform"},
        ErrorCase{"unknown field", PART(R"({"speeed": 2})"), "R/Head", "TestPart.speeed",
                  "unknown field"},
        ErrorCase{"overrides without template", R"({"name": "R", "overrides": {}})", "R",
                  "overrides", "only a nested template"},
        ErrorCase{"unknown object key", R"({"name": "R", "positon": [0, 0, 0]})", "R", "positon",
                  "unknown key"},
        ErrorCase{"wrong value type", PART(R"({"count": "three"})"), "R/Head", "TestPart.count",
                  "expected a whole number, got a string"},
        ErrorCase{"fraction for int", PART(R"({"count": 2.5})"), "R/Head", "TestPart.count",
                  "whole number"},
        ErrorCase{"short vector", PART(R"({"v3": [1, 2]})"), "R/Head", "TestPart.v3",
                  "expected an array of 3 numbers, got 2 values"},
        ErrorCase{"short int vector", PART(R"({"cells": [5]})"), "R/Head", "TestPart.cells",
                  "expected an array of 2 whole numbers, got 1 values"},
        ErrorCase{"fraction in int vector", PART(R"({"box": [1, 2.5, 3]})"), "R/Head",
                  "TestPart.box", "expected an array of 3 whole numbers (32 bits), like [5, 5]"},
        ErrorCase{"bad colour", PART(R"({"color": "#12345G"})"), "R/Head", "TestPart.color",
                  "not a colour"},
        ErrorCase{"array element", PART(R"({"weights": [1, "x"]})"), "R/Head",
                  "TestPart.weights[1]", "expected a number"},
        ErrorCase{"enum name", PART(R"({"kind": "Wing"})"), "R/Head", "TestPart.kind",
                  "\"Wing\" is not a value of PartKind (one of Head, Chest, Leg, Tail)"},
        ErrorCase{"enum by number", PART(R"({"kind": 1})"), "R/Head", "TestPart.kind",
                  "expected a value name"},
        ErrorCase{"flag name", PART(R"({"tags": ["Food", "Huge"]})"), "R/Head", "TestPart.tags",
                  "\"Huge\" is not a value of PartTags"},
        ErrorCase{"path to nothing", PART(R"({"bone": "#Head/Nose"})"), "R/Head", "TestPart.bone",
                  "#Head/Nose resolves to nothing"},
        ErrorCase{"missing component", PART(R"({"other": "#"})"), "R/Head", "TestPart.other",
                  "# has no TestPart"},
        ErrorCase{"wrong component type", PART(R"({"other": "#Head:Transform"})"), "R/Head",
                  "TestPart.other", "this field takes a TestPart"},
        ErrorCase{"component for object", PART(R"({"target": "#Head:TestPart"})"), "R/Head",
                  "TestPart.target", "takes an object"},
        ErrorCase{"reference syntax", PART(R"({"target": "Head"})"), "R/Head", "TestPart.target",
                  "starts with '#'"},
        ErrorCase{"escaping name", PART(R"({"target": "@../secrets"})"), "R/Head",
                  "TestPart.target", "not a template name"},
        ErrorCase{"missing template", R"({"name": "R", "children": [{"template": "@no/such"}]})",
                  "R/GameObject", "template", "template no/such not found"},
        ErrorCase{"reference to missing template", PART(R"({"target": "@no/such"})"), "R/Head",
                  "TestPart.target", "template no/such not found"},
        ErrorCase{"self reference", PART(R"({"target": "@t"})"), "R/Head", "TestPart.target",
                  "reference cycle between templates: t -> t"},
        ErrorCase{"parse error", "{\"name\": \"R\",\n \"tag\": }", "", "", "line 2, column"},
        ErrorCase{"not an object", "[1, 2]", "", "", "expected an object, got an array"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "array element" becomes
      // array_element. Names must also differ within the suite, so no two rows may end up with the
      // same `what`.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });
#undef PART

TEST_F(AssetFixture, ReportsEveryErrorNotJustTheFirst) {
  // The five are the text given for layer, the type Nope, true for count, the path `#X` that leads
  // nowhere, and the number given for active. A bad component must not stop the reading of the
  // next one or of the children.
  const AssetErrors errors = ErrorsOf(R"({"name": "R", "layer": "x", "components": [
      {"type": "Nope"}, {"type": "TestPart", "fields": {"count": true, "bone": "#X"}}],
      "children": [{"name": "C", "active": 1}]})");
  EXPECT_EQ(errors.size(), 5u) << Text(errors);
}

// Loading a reads b to place it, and b refers back to a, which is still being read. The error
// belongs to b, where the circle closes, and a reports only that b has errors. One side places a
// template and the other just refers to one, so both kinds of link count towards a cycle.
TEST_F(AssetFixture, ACycleBetweenTemplatesFailsBothAndNamesTheChain) {
  Write("a", R"({"name": "A", "children": [{"template": "@b"}]})");
  Write("b", R"({"name": "B", "components": [{"type": "TestPart", "fields": {"target": "@a"}}]})");
  EXPECT_EQ(Load("a"), nullptr);
  EXPECT_EQ(Load("b"), nullptr);
  const AssetErrors& b = library.ErrorsOf("b");
  ASSERT_EQ(b.size(), 1u) << Text(b);
  // Load("b") did not read the file afresh: a new reading that began at b would have named the
  // chain from b, not from a.
  EXPECT_EQ(b[0].ToString(),
            "b.json: B: TestPart.target: reference cycle between templates: a -> b -> a");
  const AssetErrors& a = library.ErrorsOf("a");
  ASSERT_EQ(a.size(), 1u) << Text(a);
  EXPECT_EQ(a[0].ToString(), "a.json: A/GameObject: template: template b has errors");
}

TEST_F(AssetFixture, TemplatesGetFindsTheCurrentLibrarysTemplates) {
  Write("organs/leg_basic", R"({"name": "Leg"})");
  // Get takes no library and still returns the very object that the fixture's library loaded.
  EXPECT_EQ(Templates::Get("organs/leg_basic"), Load("organs/leg_basic"));
  LogCapture log;
  // Get has no error list to hand back, so a failure shows as null plus a logged error.
  EXPECT_EQ(Templates::Get("organs/none"), nullptr);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "template organs/none not found: no file organs/none.json in the assets folder"));
}

TEST_F(AssetFixture, ALargeTemplateLoadsAndInstantiates) {
  std::string children;
  // Builds a ring in which each child points at the next: N0 at N1, and N998 back at N0, since 999
  // % 999 is 0. Nearly all of these name an object further down the file, so a reference cannot be
  // resolved until the later objects exist.
  for (int i = 0; i < 999; ++i) {
    if (i) children += ",";
    children += R"({"name": "N)" + std::to_string(i) +
                R"(", "components": [{"type": "TestPart", "fields": {"bone": "#N)" +
                std::to_string((i + 1) % 999) + R"("}}]})";
  }
  Write("big", R"({"name": "Big", "children": [)" + children + "]}");
  GameObject* big = Load("big");
  ASSERT_NE(big, nullptr) << Text(library.ErrorsOf("big"));
  GameObject* copy = Instantiate(*big);
  ASSERT_EQ(copy->transform().childCount(), 999);
  for (int i = 0; i < 999; ++i) {
    const auto* part = copy->transform().GetChild(i)->gameObject().GetComponent<TestPart>();
    // ASSERT stops at the first wrong index, where EXPECT could print hundreds of failures.
    ASSERT_EQ(part->bone.get(), copy->transform().GetChild((i + 1) % 999)) << i;
  }
}

TEST_F(AssetFixture, TemplatesNestedInEachOtherAreBoundedLikeObjectsInOneFile) {
  // Each template places the next: deep enough to exhaust the stack without a bound.
  constexpr int kChain = 3000;
  // Writes t0 to t2999, each placing the one after it. The last is an empty object, so the chain
  // ends without an error of its own.
  for (int i = 0; i < kChain; ++i)
    Write("chain/t" + std::to_string(i),
          i + 1 < kChain
              ? R"({"children": [{"template": "@chain/t)" + std::to_string(i + 1) + R"("}]})"
              : std::string("{}"));
  EXPECT_EQ(Load("chain/t0"), nullptr);
  // The file read at the bound says why; each file above it, that the next has errors.
  int deepest = 0;
  // Steps down while the next file has exactly one error, so deepest ends as the last file of that
  // unbroken run. Files beyond the bound have none, and the walk stops there.
  while (deepest < kChain && library.ErrorsOf("chain/t" + std::to_string(deepest + 1)).size() == 1)
    ++deepest;
  // The lower limit shows that the load really went down through many files, the upper one that it
  // stopped before the object limit was passed.
  EXPECT_GT(deepest, 10);
  EXPECT_LT(deepest, TemplateLibrary::kMaxObjectDepth);
  const AssetErrors& errors = library.ErrorsOf("chain/t" + std::to_string(deepest));
  ASSERT_EQ(errors.size(), 1u) << Text(errors);
  EXPECT_THAT(errors[0].message,
              HasSubstr("objects nested more than 32 deep, counting the "
                        "templates placed in one another (chain/t0 -> chain/t1"));
  // The message names a chain of many templates, so its length is checked as well.
  EXPECT_LT(errors[0].ToString().size(), 500u);
  // A chain within the bound loads.
  EXPECT_NE(Load("chain/t" + std::to_string(kChain - 5)), nullptr);
}

TEST_F(AssetFixture, AHugeValueIsCutInItsError) {
  const std::string huge(2'000'000, 'x');
  // The same long text is sent through three readers, for an enum name, a colour and a reference
  // path, as each quotes the bad value in its own message.
  for (const std::string& fields : {R"({"kind": ")" + huge + "\"}", R"({"color": ")" + huge + "\"}",
                                    R"({"target": "#)" + huge + "/\"}"}) {
    const AssetErrors errors = ErrorsOf(
        R"({"name": "R", "components": [{"type": "TestPart", "fields": )" + fields + "}]}");
    ASSERT_EQ(errors.size(), 1u);
    const std::string line = errors[0].ToString();
    // A failure prints just the first 300 characters, not a line of two million.
    EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    // The cut comes before the closing quote, so the message still reads as a quoted value.
    EXPECT_THAT(line, HasSubstr("xxxx…\""));
  }
}

TEST(Enums, OneListGivesTheValuesAndTheirNames) {
  const EnumInfo& effects = EnumNames<EffectType>();
  EXPECT_EQ(effects.name, "EffectType");
  EXPECT_FALSE(effects.isFlags);
  // Fixes the size of the list and, below, the number of Boost, so a change that moves Boost away
  // from 40 fails here.
  ASSERT_EQ(effects.values.size(), 41u);
  EXPECT_EQ(effects.values.front(), (std::pair<std::string, std::int32_t>{"None", 0}));
  EXPECT_EQ(effects.NameOf(static_cast<std::int32_t>(EffectType::Rafflesia)), "Rafflesia");
  EXPECT_EQ(effects.Find("Boost"), static_cast<std::int32_t>(EffectType::Boost));
  EXPECT_EQ(static_cast<std::int32_t>(EffectType::Boost), 40);
  static_assert(std::is_same_v<std::underlying_type_t<EffectType>, std::int32_t>);

  // Implicit values count on from the last one, as in C++.
  const EnumInfo& kinds = EnumNames<PartKind>();
  ASSERT_EQ(kinds.values.size(), 4u);
  EXPECT_EQ(kinds.Find("Tail"), static_cast<std::int32_t>(PartKind::Tail));
  // Head is 0, Chest 1, Leg 2 and Tail 3.
  EXPECT_EQ(kinds.Find("Tail"), 3);
}

TEST(Enums, FlagsCombineAndReadAsListsOfNames) {
  const EnumInfo& tags = EnumNames<PartTags>();
  EXPECT_TRUE(tags.isFlags);
  EXPECT_EQ(tags.Find("Big"), 4);
  // Obstacle is 2 and Big is 4, and 2 | 4 is 6.
  EXPECT_EQ(tags.Find("Blocking"), 6);  // a combination named by the bits before it
  PartTags t = PartTags::Food | PartTags::Big;
  EXPECT_EQ(static_cast<int>(t), 5);
  EXPECT_NE(t & PartTags::Big, PartTags::None);
  // Takes the bit 4 out of 5 and leaves 1, which is Food. Adding Blocking then gives 1 | 6 = 7,
  // and 7 ^ 1 is 6, Blocking again.
  t &= ~PartTags::Big;
  EXPECT_EQ(t, PartTags::Food);
  t |= PartTags::Blocking;
  EXPECT_EQ(t ^ PartTags::Food, PartTags::Blocking);
  // The kind tells the two sorts of enum apart: flags may be authored as a list of names, a plain
  // enum as a single one.
  EXPECT_EQ(ValueTypeOf<PartTags>().kind, ValueKind::Flags);
  EXPECT_EQ(ValueTypeOf<EffectType>().kind, ValueKind::Enum);
}

}  // namespace
}  // namespace hatch::testing
