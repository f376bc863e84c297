#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

enum class Space { Self, World };

// Position, rotation and scale of an object, local to its parent; world values are derived
// and cached until something above or here changes.
class Transform final : public Component {
  HATCH_COMPONENT(Transform, Component)

 public:
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Finds a descendant by a path of names, "Head/Jaw".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const;
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  // Parent scales multiplied through; skew from rotated non-uniform parents is ignored.
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void SetForward(const Vec3& f);
  void SetUp(const Vec3& u);

  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0));
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void Translate(const Vec3& delta, Space space = Space::Self);

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  // Set whenever this transform or one above it moves; whoever mirrors poses (physics,
  // rendering) clears it after reading.
  bool hasChanged = false;
  // Goes up whenever this transform or one above it moves; each mirror of the pose keeps the
  // value it last read, so several can follow one transform.
  std::uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Instantiator;
  void Invalidate();
  void Recompute() const;
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint32_t version_ = 0;
  int rootIndex_ = -1;  // position in the scene's root list while a root, else -1
  Vec3 localPosition_{0.f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.f};

  mutable bool dirty_ = true;
  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_ = kIdentity;
  mutable Vec3 lossyScale_{1.f};
};

}  // namespace hatch
