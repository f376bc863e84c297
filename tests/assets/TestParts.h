#pragma once
// Component types the asset tests author, with one field of every kind.
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace hatch::testing {

enum class PartKind { Head, Chest, Leg, Tail };
enum class PartTags { None = 0, Food = 1, Obstacle = 2, Big = 4 };

class TestPart : public Component {
  HATCH_COMPONENT(TestPart, Component)
 public:
  std::int32_t count = 3;
  float speed = 1.5f;
  bool on = true;
  std::string label = "part";
  Vec2 v2{0.f};
  Vec3 v3{0.f};
  Vec4 v4{0.f};
  Quat turn = kIdentity;
  Color color;
  PartKind kind = PartKind::Head;
  PartTags tags = PartTags::None;
  Ref<GameObject> target;
  Ref<TestPart> other;
  Ref<Transform> bone;
  std::vector<Ref<Transform>> chain;
  std::vector<float> weights;
  std::vector<PartKind> kinds;
};

// Derives from TestPart, so a TestPart field may hold one.
class TestLimb : public TestPart {
  HATCH_COMPONENT(TestLimb, TestPart)
 public:
  float reach = 1;
};

// Cannot be made on its own.
class TestAbstract : public Component {
  HATCH_COMPONENT(TestAbstract, Component)
 public:
  virtual void Act() = 0;
};

// Logs an error when it wakes, like a component missing its authored data.
class TestComplainer : public Component {
  HATCH_COMPONENT(TestComplainer, Component)
 public:
  void Awake() override;
};

}  // namespace hatch::testing
