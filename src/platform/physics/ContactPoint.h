// One point where two colliders touch, as the contact calls report it.
#pragma once

#include "platform/core/Math.h"

namespace sd {

class Collider;

struct ContactPoint {
  Vec2 point;                         // world position
  Vec2 normal;                        // unit; points from the other collider toward ours
  float separation = 0;               // negative while the shapes overlap (world units)
  Collider* collider = nullptr;       // the other collider
  Collider* otherCollider = nullptr;  // ours
};

}  // namespace sd
