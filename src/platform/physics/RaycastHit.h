// The result of a ray, line, box or circle cast. Tests false when nothing was hit.
#pragma once

#include "platform/core/Math.h"

namespace sd {

class Collider;
class PhysicsBody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;          // world position of the hit; the cast's origin for a cast that starts inside
  Vec2 normal;         // surface normal at the hit (unit); minus the direction when starting inside
  float distance = 0;  // along the cast, world units
  float fraction = 0;  // distance / cast length (0 when the cast starts inside)

  explicit operator bool() const { return collider != nullptr; }
  PhysicsBody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace sd
