// Hierarchy and local/world conversions (2D affine in the screen plane, z summed).
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace sd {

// Combines an object's local position, angles and scale with those of its ancestors to give world
// values, and converts back when a world value is set. Nothing is cached: a world read walks the
// parent chain up to the root, so changing a local field needs no invalidation. Position goes
// through the 2D matrix, while Euler angles are summed and scales multiplied axis by axis. Parent
// and child links are raw pointers that must change together, and SetParent also carries the scene
// and the active state over to the moved object.
Transform::Affine Transform::WorldMatrix() const {
  float rad = localEuler_.z * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
               localPosition_.x,   localPosition_.y,   localPosition_.z};
  if (!parent_) return local;
  Affine p = parent_->WorldMatrix();
  // Parent times local, in that order. A parent at (10, 0) turned 90 degrees puts a child with
  // local position (2, 0) at (10, 2).
  return {p.a * local.a + p.c * local.b,
          p.b * local.a + p.d * local.b,
          p.a * local.c + p.c * local.d,
          p.b * local.c + p.d * local.d,
          p.a * local.tx + p.c * local.ty + p.tx,
          p.b * local.tx + p.d * local.ty + p.ty,
          p.z + local.z};
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Affine m = WorldMatrix();
  return {m.tx, m.ty, m.z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  // The inverse takes the parent's rotation and scale out of x and y; z is only an offset, so a
  // subtraction is enough.
  Vec2 local = parent_->InverseTransformPoint(world.xy());
  localPosition_ = {local.x, local.y, world.z - parent_->position().z};
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) {
  Vec3 parentWorld = parent_ ? parent_->eulerAngles() : Vec3{};
  // Angles are not wrapped: under a parent at 350 degrees, a world angle of 10 is stored as -340.
  localEuler_ = world - parentWorld;
}

void Transform::SetRotation(float worldZDegrees) {
  Vec3 e = eulerAngles();
  e.z = worldZDegrees;
  SetEulerAngles(e);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec2 Transform::right() const {
  return Vec2::FromAngle(eulerAngles().z);
}
Vec2 Transform::up() const {
  return Vec2::FromAngle(eulerAngles().z + 90.0f);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Affine m = WorldMatrix();
  return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty};
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Affine m = WorldMatrix();
  float det = m.a * m.d - m.b * m.c;
  // A zero scale on x or y, here or in an ancestor, leaves no inverse; a default point is returned
  // instead of dividing by almost zero.
  if (std::fabs(det) < 1e-12f) return {};
  float x = world.x - m.tx, y = world.y - m.ty;
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // a parent cannot become its own child
  // Read while the old parent is still linked; after the detach these calls would return the plain
  // local values.
  Vec3 worldPos = position();
  Vec3 worldRot = eulerAngles();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    // A child lives in its parent's scene.
    if (newParent->gameObject().scene() != gameObject().scene() && Engine::TryGet())
      Engine::Get().MoveToScene(gameObject(), *newParent->gameObject().scene());
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldRot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    // World scale 6 under a parent of 2 becomes local 3. A parent axis of about zero cannot be
    // divided out, so the world value is stored as it is.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // With no parent there is no ancestor that could hide the object, so true is passed.
  bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
  gameObject().UpdateActiveInHierarchy(parentActive);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

// Each part of the path is matched against direct children only, so "Button" alone does not find a
// grandchild.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return child;
    // Of two children named "Panel", the first may lack the rest of the path, so a miss goes on to
    // the next one.
    if (Transform* t = child->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taken out first, so the index counts the other siblings: in [A, B, C], moving A to 1 gives [B,
  // A, C], and 2 or more puts it last.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace sd
