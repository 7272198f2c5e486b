// The record a collision call (OnCollisionEnter/Stay/Exit) receives: seen from the receiving side,
// `collider` is the collider that was hit and `otherCollider` the receiver's own.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactPoint.h"

namespace sd {

class Collider;
class PhysicsBody;
class SceneObject;
class Transform;

struct Collision {
  Collider* collider = nullptr;        // the other collider
  Collider* otherCollider = nullptr;   // ours
  std::vector<ContactPoint> contacts;  // empty in exit calls and for shapes that only overlap
  Vec2 normal;            // from the other collider toward ours; zero when there are no points
  Vec2 relativeVelocity;  // the other body's velocity minus ours, before the step (units/s)

  SceneObject& gameObject() const;  // the other collider's object
  Transform& transform() const;
  PhysicsBody* rigidbody() const;  // the other collider's body, or null for a static collider
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace sd
