// Collider switches and shared settings; registration with the physics world.
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WorldState.h"

namespace sd {

// Holds the settings shared by the collider shapes and keeps the physics world in step with them.
// Enabling and disabling add the collider to the current physics system or remove it. Trigger and
// offset changes go through a rebuild, while friction and bounciness are written straight to the
// existing fixtures. The bounds come from the outline that the derived shape supplies.
void Collider::Describe(TypeInfo<Collider>& t) {
  t.Field("enabled", &Collider::enabled_);
  t.Field("isTrigger", &Collider::isTrigger_);
  t.Field("offset", &Collider::offset_);
  t.Field("friction", &Collider::friction_, FieldRange::NonNegative);
  t.Field("bounciness", &Collider::bounciness_, FieldRange::NonNegative);
}

void Collider::OnEnable() {
  if (auto* s = PhysicsSystem::Current()) s->AddCollider(*this);
}
void Collider::OnDisable() {
  if (auto* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
}
void Collider::OnDestroy() {
  OnDisable();
}

void Collider::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  RefreshLive();
}

void Collider::ShapeChanged() {
  if (auto* s = PhysicsSystem::Current()) s->RebuildCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  // Without a record there are no fixtures to update, so only the stored value changes.
  if (record_)
    for (b2Fixture* f : record_->fixtures) f->SetFriction(friction);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (record_)
    for (b2Fixture* f : record_->fixtures) f->SetRestitution(bounciness);
}

PhysicsBody* Collider::attachedBody() const {
  // A registered collider answers from its body record; otherwise the hierarchy is searched from
  // its own object upward, so the nearest body wins.
  if (record_) return record_->body->component;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<PhysicsBody>()) return b;
  return nullptr;
}

Rect Collider::bounds() const {
  std::vector<Vec2> outline;
  LocalOutline(outline);
  const Transform& t = transform();
  // An empty outline has no first point to start from, so the box shrinks to zero size at the
  // object's position.
  if (outline.empty()) {
    Vec2 p = t.position().xy();
    return {p.x, p.y, 0, 0};
  }
  Vec2 lo = t.TransformPoint(outline[0]), hi = lo;
  for (Vec2 p : outline) {
    Vec2 w = t.TransformPoint(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  // A circle's outline is only its centre, so the box is still a single point here. Radius 0.5
  // under scale (2, -3) grows it by 0.5 * 3 = 1.5 on each side; fabs keeps a mirrored scale from
  // turning the radius negative.
  if (shape() == ColliderShape::Circle) {
    Vec3 s = t.lossyScale();
    float r = localRadius() * std::max(std::fabs(s.x), std::fabs(s.y));
    lo -= Vec2{r, r};
    hi += Vec2{r, r};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace sd
