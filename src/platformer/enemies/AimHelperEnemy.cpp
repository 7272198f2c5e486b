// Enemy aim.
#include "platformer/enemies/AimHelperEnemy.h"

#include <cmath>

namespace platformer {

// Feeds the raised target's offset from the muzzle to atan2, so angles span -180 to 180 degrees
// whatever the facing.
float AimHelperEnemy::Aim(sd::Vec2 fromPos, sd::Vec2 toPos, bool) {
  constexpr float kRadToDeg = 57.2957795f;
  const sd::Vec2 to{toPos.x - fromPos.x, toPos.y + offsetTargetY - fromPos.y};
  shootAngle = std::atan2(to.y, to.x) * kRadToDeg;
  return shootAngle;
}

}  // namespace platformer
