// The shooting enemies' aim: the angle from a muzzle to a target point, the target raised a little
// when a level wants shots to meet the character's chest rather than its feet.
// Depends on: platform core math.
#pragma once

#include "platform/core/Math.h"

namespace platformer {

class AimHelperEnemy {
 public:
  static inline float offsetTargetY = 0;
  static inline float shootAngle = 0;  // the last angle Aim worked out

  // Degrees from the x axis of the direction from fromPos to toPos raised by offsetTargetY.
  static float Aim(sd::Vec2 fromPos, sd::Vec2 toPos, bool isFacingRight);
};

}  // namespace platformer
