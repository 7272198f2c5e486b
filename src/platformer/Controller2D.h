// The platformer's kinematic collision solver: clips a mover's displacement for this frame
// against the level geometry with rays from its box, walks slopes up to maxClimbAngle and down
// to maxDescendAngle, lets one-way platforms (tag "Through") be passed from below and dropped
// through, records the touched sides and then moves the transform. Trigger colliders never
// block. Along one ray, the nearest hit that blocks wins (farther hits behind it are not seen).
// Depends on: platform physics queries, platformer/RaycastController, CollisionInfo.
#pragma once

#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platformer/CollisionInfo.h"
#include "platformer/RaycastController.h"

namespace platformer {

class Controller2D : public RaycastController {
 public:
  float maxClimbAngle = 80;    // degrees
  float maxDescendAngle = 80;  // degrees
  float checkGroundAheadLength = 0.35f;
  CollisionInfo collisions;
  sd::Vec2 playerInput;
  bool HandlePhysic = true;  // run the horizontal and vertical passes

  void Move(sd::Vec2 velocity, bool standingOnPlatform);
  void Move(sd::Vec2 velocity, sd::Vec2 input, bool standingOnPlatform = false);
  // Whether there is ground of another object just below the front bottom corner.
  bool isGrounedAhead(bool isFacingRight);
  void ResetFallingThroughPlatform();

  static void Describe(sd::TypeInfo<Controller2D>& t);

 private:
  void HorizontalCollisions(sd::Vec2& velocity);
  void VerticalCollisions(sd::Vec2& velocity);
  void ClimbSlope(sd::Vec2& velocity, float slopeAngle);
  void DescendSlope(sd::Vec2& velocity);
  void ClimbSlopeChange(sd::Vec2& velocity);
  void KeepOnGround(float reach);
  // False for hits the rays never see: the mover's own colliders and triggers.
  bool Counts(const sd::RaycastHit& hit) const;
  bool FallsThrough(const sd::RaycastHit& hit, float directionY);
  void Cast(sd::Vec2 origin, sd::Vec2 direction, float length);

  std::vector<sd::RaycastHit> hits_;  // reused by every cast
};

}  // namespace platformer
