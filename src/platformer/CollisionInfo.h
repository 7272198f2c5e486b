// What the ray-cast solver found in its last move: the touched sides, the slope walked and the
// state that lasts from one move to the next.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platformer {

struct CollisionInfo {
  bool above = false, below = false, left = false, right = false;
  sd::RaycastHit ClosestHit;  // the last ray hit that stopped the move
  bool climbingSlope = false, descendingSlope = false;
  float slopeAngle = 0, slopeAngleOld = 0;  // degrees
  sd::Vec3 velocityOld;
  int faceDir = 1;
  bool fallingThroughPlatform = false;

  // Clears the sides and slope flags and keeps the last slope angle; velocityOld, faceDir,
  // ClosestHit and fallingThroughPlatform stay.
  void Reset() {
    above = below = left = right = false;
    climbingSlope = descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
  }
};

}  // namespace platformer
