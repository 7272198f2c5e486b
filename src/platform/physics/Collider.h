// Base of the 2D collider shapes. A collider belongs to the nearest physics body on its object
// or above it in the hierarchy; without one it is a static shape of its own. Solid colliders send
// collision calls, triggers send trigger calls, to the behaviours of the objects involved.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sd {

template <class T>
class TypeInfo;
class PhysicsBody;
namespace physics_detail {
struct ColliderRecord;
class ContactTracker;
}  // namespace physics_detail

enum class ColliderShape { Box, Circle, Polygon, Edge, Chain };

class Collider : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool enabledSelf() const override { return enabled_; }

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }  // in the object's local space
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }  // 0 = no bounce, 1 = full bounce
  void SetBounciness(float bounciness);

  // World-space box around the shape as the transform places it now.
  Rect bounds() const;
  // The body this collider moves with, or null for a static collider.
  PhysicsBody* attachedBody() const;
  virtual ColliderShape shape() const = 0;

  // The outline in the object's local space (offset applied): box corners, polygon or line points,
  // or the circle's centre. Shapes are built from it.
  virtual void LocalOutline(std::vector<Vec2>& out) const = 0;
  virtual float localRadius() const { return 0; }

  static void Describe(TypeInfo<Collider>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Derived setters call this after a change of geometry: the shape is rebuilt at once.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class physics_detail::ContactTracker;
  bool enabled_ = true;
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace sd
