#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

enum class Space { Self, World };

// Position, rotation and scale of an object, local to its parent; world values are derived
// and cached until something above or here changes.
//
// Moving a transform marks it and its subtree stale and stops at parts already stale (their
// subtrees are stale too); a world read recomputes only the chain above the one read. So a
// chain of joints that is moved and read a joint at a time costs a step per joint, not a
// walk of the whole limb below each one. `version()` is the newest move along the chain
// above, read on demand.
//
//   t.SetPositionAndRotation(p, q);  // one move, not two
//   if (t.version() != seen) { seen = t.version(); Mirror(t.localToWorldMatrix()); }
class alignas(64) Transform final : public Component {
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

  // The world reads are inline: most find their values fresh and cost only the check.
  Vec3 position() const { return Vec3(localToWorldMatrix()[3]); }
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  Vec3 eulerAngles() const;
  // Parent scales multiplied through; skew from rotated non-uniform parents is ignored.
  Vec3 lossyScale() const {
    Refresh();
    return lossyScale_;
  }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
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
  const Mat4& localToWorldMatrix() const {
    Refresh();
    return world_;
  }
  Mat4 worldToLocalMatrix() const;

  // True once this transform or one above it has moved since the last ClearChanged; for a
  // single mirror of the pose, which clears it after reading.
  bool hasChanged() const { return Newest() != changedSeen_; }
  void ClearChanged() { changedSeen_ = Newest(); }
  // Goes up whenever this transform or one above it moves; each mirror of the pose keeps the
  // value it last read, so several can follow one transform. A walk up the parents.
  std::uint32_t version() const { return static_cast<std::uint32_t>(Newest()); }

  // Told at once whenever this transform or one above it moves, so a mirror of poses that
  // rarely move (the physics world's statics) waits to be told instead of looking at each
  // one every step. One watcher per transform; null stops it.
  class Watcher {
   public:
    virtual void Moved(Transform& transform) = 0;

   protected:
    ~Watcher() = default;
  };
  Watcher* watcher() const { return watcher_; }
  void SetWatcher(Watcher* watcher);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Instantiator;
  // This transform's own pose (or parent) changed.
  void Invalidate();
  // This transform or one above moved: stale it, tell watchers, and go on down where there
  // is something left to stale or to tell.
  void MarkStale();
  void Refresh() const {
    if (dirty_) Recompute();
  }
  // Rebuilds the stale world values, the stale chain above first.
  void Recompute() const;
  void DetachFromParent();
  void AttachTo(Transform& parent);
  void AddWatched(int delta);
  std::uint64_t Newest() const;

  // Aligned to a cache line, so what a walk up the parents reads (parent, move stamp) is on
  // the first and what staling a subtree reads of each part (stale mark, watchers, children)
  // on the next: the physics reads both of every limb at every step.
  Transform* parent_ = nullptr;
  std::uint64_t moved_ = 0;    // stamp of this transform's own last move
  mutable bool dirty_ = true;  // world values stale; then so are all below
  int watched_ = 0;            // watchers in this subtree, this one included
  Watcher* watcher_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t changedSeen_ = 0;  // Newest() at the last ClearChanged
  int rootIndex_ = -1;             // position in the scene's root list while a root, else -1
  Vec3 localPosition_{0.f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.f};

  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_ = kIdentity;
  mutable Vec3 lossyScale_{1.f};
};

}  // namespace hatch
