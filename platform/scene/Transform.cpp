/*
 * Stores each transform's local pose and derives world values from it on demand. Pose setters
 * write local values and end in Invalidate, which stamps the move and marks the subtree stale; the
 * next world read runs Recompute, which refreshes stale ancestors on the way. World-space setters
 * first convert their input into the parent's space. Reparenting keeps the parent link, the child
 * lists, the scene's root list and the watcher counts in step, then invalidates the pose and
 * refreshes activation.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(Transform, [](auto&) {})

namespace {
// Stamps of moves, across every scene: a later move always has a larger stamp.
std::uint64_t moves = 0;

// A world rotation turned into a local one: the product of two unit rotations (the world
// rotations here are built unit) is unit to rounding, and kept without the square root and
// division of normalising; anything further off is normalised.
Quat Unit(const Quat& q) {
  // This is the squared length, so a quaternion of length 1.00001 gives about 1.00002 and is
  // normalised.
  const float n = glm::dot(q, q);
  return std::abs(n - 1.f) < 1e-6f ? q : glm::normalize(q);
}
}  // namespace

// The stamp is taken before the walk so that a watcher told during it already reads the new
// version().
void Transform::Invalidate() {
  moved_ = ++moves;
  MarkStale();
}

void Transform::MarkStale() {
  dirty_ = true;
  if (watcher_) watcher_->Moved(*this);
  // A stale child can be skipped because refreshing any transform refreshes all its ancestors, so
  // nothing fresh lies below a stale one. Watched subtrees are still entered, since their watchers
  // must hear of every move.
  for (Transform* c : children_)
    if (!c->dirty_ || c->watched_ > 0) c->MarkStale();
}

// With stamps 5 here, 9 on the parent and 7 above it, the answer is 9. Moving under a parent with
// older stamps cannot lower it, since SetParent takes a new stamp.
std::uint64_t Transform::Newest() const {
  std::uint64_t newest = moved_;
  for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->moved_);
  return newest;
}

void Transform::SetWatcher(Watcher* watcher) {
  // Swapping one watcher for another gives 0 and leaves the ancestors' counts alone; only setting
  // the first or clearing the last changes them.
  const int delta = (watcher ? 1 : 0) - (watcher_ ? 1 : 0);
  watcher_ = watcher;
  if (delta != 0) AddWatched(delta);
}

void Transform::AddWatched(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->watched_ += delta;
}

void Transform::Recompute() const {
  // Translation × rotation × scale written out: the same products as multiplying the three
  // matrices, without the multiplications by zero and one. The columns stay in registers
  // (a local matrix written a float at a time and read back as vectors stalls the loads).
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const Vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
  if (parent_) {
    // Both are affine (last row 0 0 0 1), so the product's last row is too.
    const Mat4 p = parent_->localToWorldMatrix();
    const auto times = [&p](const Vec3& v) { return p[0] * v.x + p[1] * v.y + p[2] * v.z; };
    world_ = Mat4(times(c0), times(c1), times(c2), times(localPosition_) + p[3]);
    // The parent's fields can be read directly, as fetching its matrix above has just refreshed
    // them.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    world_ = Mat4(Vec4(c0, 0.f), Vec4(c1, 0.f), Vec4(c2, 0.f), Vec4(localPosition_, 1.f));
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

Mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Invalidate();
}

Vec3 Transform::localEulerAngles() const {
  return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& d) {
  SetLocalRotation(Euler(d));
}

Vec3 Transform::eulerAngles() const {
  return EulerAngles(rotation());
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  // World rotations are kept unit, so the conjugate is their inverse.
  localRotation_ = Unit(parent_ ? glm::conjugate(parent_->rotation()) * q : q);
  Invalidate();
}

void Transform::SetEulerAngles(const Vec3& d) {
  SetRotation(Euler(d));
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = Unit(glm::conjugate(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = Unit(q);
  }
  Invalidate();
}

void Transform::SetForward(const Vec3& f) {
  SetRotation(LookRotation(f, Vec3(0, 1, 0)));
}

void Transform::SetUp(const Vec3& u) {
  // The rotation that carries world up onto u, applied to no other turn.
  const Vec3 from(0, 1, 0);
  const Vec3 to = glm::normalize(u);
  const float d = glm::dot(from, to);
  // For a nearly opposite u both 1 + d and the cross product approach zero, leaving nothing to
  // normalise, so a half turn about x is used.
  if (d < -0.999999f) {
    SetRotation(AngleAxis(180.f, Vec3(1, 0, 0)));
    return;
  }
  // (1 + d, cross) points along the half-angle quaternion. For u = (1, 0, 0), d is 0 and the cross
  // product (0, 0, -1), giving -90 degrees about z, which carries y onto x.
  SetRotation(glm::normalize(Quat(1.f + d, glm::cross(from, to))));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 direction = worldPoint - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) {
  LookAt(target.position(), worldUp);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat q = AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

// Even in Self space the delta is turned but not scaled: under an unrotated parent of scale 2, a
// delta of 1 moves 1 world unit and changes the local position by 0.5.
void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}
// The world matrix is affine: its inverse is the 3 × 3's inverse applied after taking
// away the translation, without inverting the whole 4 × 4.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  const Mat4& m = localToWorldMatrix();
  return glm::inverse(glm::mat3(m)) * (p - Vec3(m[3]));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
  return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
  return glm::conjugate(rotation()) * d;
}
// The zero w drops the translation, while scale still applies, unlike in TransformDirection.
Vec3 Transform::TransformVector(const Vec3& v) const {
  return Vec3(localToWorldMatrix() * Vec4(v, 0.f));
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
  return glm::inverse(glm::mat3(localToWorldMatrix())) * v;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    gameObject().scene().CompactRoots();
    return std::max(rootIndex_, 0);
  }
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().scene().MoveRoot(*this, index);
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// An empty path returns this transform. The first child with a matching name is taken without
// backtracking, so a second "Head" is not searched for "Jaw".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Leaves the transform neither child nor root, so the caller must follow with AttachTo, AddRoot or
// deletion. Former ancestors lose the watcher count of the whole subtree, which has to happen
// while parent_ is still set.
void Transform::DetachFromParent() {
  if (parent_) {
    if (watched_ > 0)
      for (Transform* t = parent_; t; t = t->parent_) t->watched_ -= watched_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    gameObject().scene().RemoveRoot(*this);
  }
  parent_ = nullptr;
}

void Transform::AttachTo(Transform& parent) {
  parent_ = &parent;
  parent.children_.push_back(this);
  if (watched_ > 0) parent.AddWatched(watched_);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // World values must be read before detaching, while they still derive from the old chain.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  Scene& scene = gameObject().scene();
  DetachFromParent();
  if (parent)
    AttachTo(*parent);
  else
    scene.AddRoot(*this);
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ =
        parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
    if (parent) {
      // Scale is divided per axis: world 6 under parent 2 becomes local 3. A zero parent axis
      // yields 0 instead of a division by zero.
      const Vec3 ps = parent->lossyScale();
      localScale_ =
          Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
               ps.z != 0 ? worldScale.z / ps.z : 0.f);
    } else {
      localScale_ = worldScale;
    }
  }
  Invalidate();
  // Comes last because activation hooks may read the new pose, or even destroy this object.
  scene.RefreshActivation(gameObject());
}

}  // namespace hatch
