#pragma once
// Component types the asset tests author, with one field of every kind.
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace hatch::testing {

HATCH_ENUM_CLASS(PartKind, Head, Chest, Leg, Tail)
HATCH_FLAGS_CLASS(PartTags, None = 0, Food = 1 << 0, Obstacle = 1 << 1, Big = 1 << 2,
                  Blocking = Obstacle | Big)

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
  IVec2 cells{1};
  IVec3 box{1};
  PartKind kind = PartKind::Head;
  PartTags tags = PartTags::None;
  Ref<GameObject> target;
  Ref<TestPart> other;
  Ref<Transform> bone;
  std::vector<Ref<Transform>> chain;
  std::vector<float> weights;
  std::vector<PartKind> kinds;
  // Names of assets, checked by the asset check.
  std::string sprite;
  std::string sound;
  std::string spawn;  // a template
  std::vector<std::string> meshes;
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
