// What platformer weapons and hazards deliver damage through; the receiver decides what a hit
// does.
#pragma once

#include "platform/core/Math.h"

namespace sd {
class SceneObject;
}

namespace platformer {

class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  virtual void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                          sd::Vec3 hitPoint) = 0;
};

}  // namespace platformer
